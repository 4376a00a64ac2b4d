#include "masters/ui/U_CenxCta.h"

#include "db/DataSet.h"
#include "dialogs/Dialogs.h"
#include "services/U_DatosC.h"
#include "services/U_DatosC_Centros.h"
#include "services/U_GlobalC.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QRegularExpression>

#include <algorithm>
#include <QLineEdit>

namespace masters {

namespace {

// The filter entries and the columns of the joined statement they compare.
struct FiltroCenxCta {
    const char* campo;
    const char* columna;
};
const FiltroCenxCta kFiltrosCenxCta[] = {
    {"CodCen", "CN.NRO"}, {"NomCen", "CN.DESCRIP"}, {"CodCierre", "P.CODIGO"}, {"NomCtaCierre", "P.NOMBRE"}};

DescriptorMaestra descriptorCenxCta()
{
    DescriptorMaestra d;
    d.clase = QStringLiteral("TCenxCta");
    d.caption = QStringLiteral("Centros de Costo por Cuenta");
    d.dataSet = &DatosC().TCiexcc;
    d.tabla = QStringLiteral("CIEXCC");
    d.llave = QStringLiteral("CIEXCCID");
    d.campoCodigo = QStringLiteral("PUCID");
    d.busqueda = {{QStringLiteral("Cod Cen."), QStringLiteral("CodCen")},
                  {QStringLiteral("Centro"), QStringLiteral("NomCen")},
                  {QStringLiteral("Cod Cierre"), QStringLiteral("CodCierre")},
                  {QStringLiteral("Cierre"), QStringLiteral("NomCtaCierre")}};
    d.abrirAlCrear = false;
    d.noEncontrado = QStringLiteral("Cuenta no Encontrada!!!");
    CampoEnlazado cen;
    cen.control = QStringLiteral("EdCen1");
    cen.boton = QStringLiteral("BtnCen1");
    cen.etiqueta = QStringLiteral("LbNomCen1");
    cen.caption = QStringLiteral("Centro de Costo");
    cen.tabla = QStringLiteral("CENTROS");
    cen.llave = QStringLiteral("CENID");
    cen.codigo = QStringLiteral("NRO");
    cen.nombre = QStringLiteral("DESCRIP");
    cen.picker = {QStringLiteral("TCentros"), QStringLiteral("CENTROS"), QStringLiteral("Centros de Costo "),
                  {QStringLiteral("NRO"), QStringLiteral("DESCRIP")}, {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    cen.soloEditando = true;
    CampoEnlazado cierre;
    cierre.control = QStringLiteral("EdPuc1");
    cierre.boton = QStringLiteral("BtnCierre");
    cierre.etiqueta = QStringLiteral("LbNomPuc1");
    cierre.caption = QStringLiteral("Cuenta de Cierre");
    cierre.picker = {QString(), QStringLiteral("plancuentas"), QStringLiteral("Plan de Cuentas "),
                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE")},
                     {QStringLiteral("Código"), QStringLiteral("Nombre")}};
    cierre.soloEditando = true;
    d.enlazados = {cen, cierre};
    return d;
}

} // namespace

int& TCenxCta::PucidActual()
{
    static int pucid = 0;
    return pucid;
}

TCenxCta::TCenxCta(QWidget* parent) : TMaestraPatron(descriptorCenxCta(), parent)
{
    crearEnlazados();
    ordenEntrada({QStringLiteral("EdCampo1"), QStringLiteral("EdCen1"), QStringLiteral("EdPuc1")});
    abrirCuenta();
    iniciar();
    DBGdDatos()->setColumns({{QStringLiteral("CodCen"), QStringLiteral("Centro"), 90},
                             {QStringLiteral("Nomcen"), QStringLiteral("Nombre"), 200},
                             {QStringLiteral("CodCierre"), QStringLiteral("Cierre"), 90},
                             {QStringLiteral("NomCtaCierre"), QStringLiteral("Cuenta"), 200}});
}

void TCenxCta::abrirCuenta()
{
    abrirConsulta(DatosCentros::ConsultaCiexcc + QStringLiteral(" AND C.PUCID = :PUCID"),
                  {{QStringLiteral("PUCID"), PucidActual()}});
}

void TCenxCta::FormShow()
{
    TMaestraPatron::FormShow();
    abrirCuenta();
    cboxBuscar()->setCurrentIndex(0);
    cboxBuscarClick();
    Actualiza();
}

void TCenxCta::bbtnBuscarClick()
{
    const QString texto = EdBuscar()->text().trimmed().toUpper();
    db::DataSet* ds = d_.dataSet;
    if (!texto.isEmpty()) {
        const int i = qBound(0, cboxBuscar()->currentIndex(), 3);
        const QString anterior = filtro_;
        const QString sqlAnterior = ds->commandText();
        // Every parameter of the statement shown, to put it back as it was.
        QList<QPair<QString, QVariant>> paramsAnteriores;
        static const QRegularExpression re(QStringLiteral(":([A-Za-z_][A-Za-z0-9_]*)"));
        for (auto it = re.globalMatch(sqlAnterior); it.hasNext();) {
            const QString nombre = it.next().captured(1);
            if (std::none_of(paramsAnteriores.begin(), paramsAnteriores.end(),
                             [&](const auto& x) { return x.first.compare(nombre, Qt::CaseInsensitive) == 0; }))
                paramsAnteriores.append({nombre, ds->param(nombre)});
        }
        filtro_ = campo_ + QLatin1Char('=') + texto;
        QString sql = DatosCentros::ConsultaCiexcc + QStringLiteral(" AND C.PUCID = :PUCID");
        QList<QPair<QString, QVariant>> params{{QStringLiteral("PUCID"), PucidActual()}};
        if (texto != QLatin1String("*")) {
            sql += QStringLiteral(" AND ") + QLatin1String(kFiltrosCenxCta[i].columna) + QStringLiteral(" LIKE :TEXTO");
            params.append({QStringLiteral("TEXTO"), texto + QLatin1Char('%')});
        }
        sql += QStringLiteral(" ORDER BY ") + QLatin1String(kFiltrosCenxCta[i].columna);
        abrirConsulta(sql, params);
        if (ds->isEmpty()) {
            dialogs::current().warning(d_.noEncontrado);
            filtro_ = anterior;
            abrirConsulta(sqlAnterior, paramsAnteriores);
        }
        if (vistaGrid() && !filtro_.trimmed().isEmpty())
            lbltitulo()->setText(QStringLiteral("Modo Filtrado: ") + filtro_);
    }
    app::TfrmMaestra::bbtnBuscarClick();
    Actualiza();
}

void TCenxCta::DBNavigatorClick(ui::DBNavigator::Button b)
{
    TMaestraPatron::DBNavigatorClick(b);
    if (b == ui::DBNavigator::Insert) {
        d_.dataSet->field(QStringLiteral("PUCID")).setValue(PucidActual());
        for (const char* n : {"EdCen1", "EdPuc1"})
            if (auto* e = findChild<QLineEdit*>(QLatin1String(n)))
                e->clear();
        for (const char* n : {"LbNomCen1", "LbNomPuc1"})
            if (auto* l = findChild<QLabel*>(QLatin1String(n)))
                l->clear();
        return;
    }
    Actualiza();
}

void TCenxCta::Actualiza()
{
    Actualizalockup();
}

void TCenxCta::actualizarRutina(const QString& rutina)
{
    if (rutina == QLatin1String("Actualiza"))
        Actualiza();
}

} // namespace masters
