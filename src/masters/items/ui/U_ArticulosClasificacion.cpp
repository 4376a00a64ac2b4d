#include "masters/items/ui/U_ArticulosClasificacion.h"

#include "app/KVR_Libreria.h"
#include "app/ui/KVR_MaestraSel.h"
#include "masters/datosi/U_DatosI.h"
#include "masters/ui/MaestraPatron.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "ui/FieldLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace masters::clasificacion {

namespace {

bool editandoArticulo()
{
    const db::DataSetState s = DatosF().TMaterial.state();
    return s == db::DataSetState::Edit || s == db::DataSetState::Insert;
}

template <class T>
T* hijo(QWidget* forma, const char* nombre)
{
    return forma->findChild<T*>(QLatin1String(nombre));
}

struct CajaCodigo {
    const char* control;
    const char* etiqueta;  // "" = none
    const char* tabla;
    const char* columna;
    const char* descripcion;  // of the label
    const char* forma;        // "" = the shared lookup
    const char* titulo;
    bool soloEditando;
};

const CajaCodigo kCajasCodigo[] = {
    {"EdLinea", "lbnomlinea", "LINEAMAT", "CODIGO", "DESCRIP", "TLineaMat", "Lineas de Artículos", true},
    {"EdDptoArt", "lbldescripdptoart", "DEPTOART", "CODIGO", "DESCRIP", "TDeptoArt", "Departamentos", true},
    {"edmarca", "lbMarca", "MARCAART", "CODIGO", "DESCRIP", "TMarcaArticulo", "Marcas", false},
    {"EdSubAran", "LbSubAran", "CODCP", "CODIGO", "NOMBRE", "TConCertProv", "Subpartida Arancelaria", true},
    {"EdMedida", "", "MEDIDA", "CODMEDIDA", "", "TMedidas", "Medidas", false},
    {"Edcolor", "", "COLOR", "CODCOLOR", "DESCOLOR", "TColoresFac", "Colores", false},
    {"EdUnidad", "", "CODIGOSUNIDADES", "CODIGO", "DESCRIP", "", "Códigos de Unidades ", true},
    {"EdUnidadM", "", "CODIGOSUNIDADES", "CODIGO", "DESCRIP", "", "Códigos de Unidades ", true},
    {"EdTipoBien", "", "TIPOBIEN", "CODIGO", "DESCRIPCION", "", "Tipo de Bien ", true},
    {"EdBienServicio", "", "CODIGOBIENSERVICIO", "CODIGO", "DESCRIPCION", "", "Código Bien Servicio", true},
};

const CajaCodigo* cajaCodigo(const QString& control)
{
    for (const CajaCodigo& c : kCajasCodigo)
        if (control == QLatin1String(c.control))
            return &c;
    return nullptr;
}

void mostrarDescripcion(QWidget* forma, const CajaCodigo& c)
{
    if (!*c.etiqueta)
        return;
    auto* e = hijo<QLineEdit>(forma, c.control);
    auto* l = hijo<QLabel>(forma, c.etiqueta);
    if (!e || !l)
        return;
    const QString codigo = e->text().trimmed();
    l->setText(codigo.isEmpty() ? QString()
                                : GlobalC().ConsultarCampo(codigo, QLatin1String(c.tabla), QLatin1String(c.descripcion),
                                                           QLatin1String(c.columna)).trimmed());
}

// Exit, Space and the INC amount of the classification boxes.
class FiltroClasificacion : public QObject {
public:
    explicit FiltroClasificacion(QWidget* forma) : QObject(forma), forma_(forma) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* e = qobject_cast<QLineEdit*>(watched);
        if (!e)
            return false;
        const CajaCodigo* c = cajaCodigo(e->objectName());
        if (event->type() == QEvent::KeyPress && c && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
            Elegir(forma_, e->objectName());
            return true;  // never a blank in a code
        }
        if (event->type() == QEvent::FocusOut) {
            if (c)
                mostrarDescripcion(forma_, *c);
            if (e->objectName() == QLatin1String("DBINC") && e->text().trimmed().isEmpty() && editandoArticulo()) {
                e->setText(QStringLiteral("0"));
                DatosF().TMaterial.field(QStringLiteral("INC")).setValue(0);
            }
        }
        return false;
    }

private:
    QWidget* forma_;
};

void habilitarBaseExenta(QWidget* forma)
{
    auto* icui = hijo<QCheckBox>(forma, "ChkICUI");
    auto* base = hijo<QCheckBox>(forma, "ChkImpBaseExent");
    auto* monto = hijo<QLineEdit>(forma, "EdImpBaseExenta");
    base->setEnabled(icui->isChecked());
    monto->setEnabled(icui->isChecked() && base->isChecked());
}

void habilitarSubpartida(QWidget* forma, bool limpiar)
{
    const bool con = hijo<QComboBox>(forma, "CmbConBen")->currentIndex() == 1;
    auto* sub = hijo<QLineEdit>(forma, "EdSubAran");
    sub->setEnabled(con);
    if (!con && limpiar) {
        sub->clear();
        hijo<QLabel>(forma, "LbSubAran")->clear();
    }
}

} // namespace

void Instalar(QWidget* forma)
{
    // The boxes this page adds to the characteristics page, bound to the item.
    QWidget* pagina = forma->findChild<QWidget*>(QStringLiteral("Pagina1"));
    auto* layout = pagina ? qobject_cast<QFormLayout*>(pagina->layout()) : nullptr;
    db::DataSet* ds = &DatosF().TMaterial;
    auto nueva = [&](const char* nombre, const QString& caption, const char* campo, int largo) {
        auto* e = new QLineEdit(pagina ? pagina : forma);
        e->setObjectName(QLatin1String(nombre));
        if (largo > 0)
            e->setMaxLength(largo);
        ui::FieldLink::bind(e, ds, QLatin1String(campo));
        if (layout)
            layout->addRow(caption, e);
        return e;
    };
    nueva("DbImpADVA", QStringLiteral("Imp. ADVA"), "IMPADVA", 0);
    nueva("EdImpBaseExenta", QStringLiteral("Imp. Base Exenta"), "IMPBASEEXENTA", 0)->setToolTip(QStringLiteral("IMPUESTO BASE EXENTO"));
    nueva("DBEdNomArticulo", QStringLiteral("Nombre Unidad Auxiliar"), "NOMARTICULO", 0);
    auto* lbSub = new QLabel(pagina ? pagina : forma);
    lbSub->setObjectName(QStringLiteral("LbSubAran"));
    if (layout)
        layout->addRow(QString(), lbSub);

    auto* filtro = new FiltroClasificacion(forma);
    for (const CajaCodigo& c : kCajasCodigo)
        if (auto* e = hijo<QLineEdit>(forma, c.control))
            e->installEventFilter(filtro);
    if (auto* inc = hijo<QLineEdit>(forma, "DBINC"))
        inc->installEventFilter(filtro);

    auto* icui = hijo<QCheckBox>(forma, "ChkICUI");
    auto* base = hijo<QCheckBox>(forma, "ChkImpBaseExent");
    auto* soloInc = hijo<QCheckBox>(forma, "ChkSoloINC");
    auto* asumido = hijo<QCheckBox>(forma, "ChkINCAsumido");
    auto* aux = hijo<QCheckBox>(forma, "ChkUnidadAux");
    QObject::connect(icui, &QCheckBox::clicked, forma, [forma] {
        if (editandoArticulo())
            habilitarBaseExenta(forma);
    });
    QObject::connect(base, &QCheckBox::clicked, forma, [forma, base] {
        if (editandoArticulo())
            hijo<QLineEdit>(forma, "EdImpBaseExenta")->setEnabled(base->isChecked());
    });
    // The two INC options exclude each other.
    QObject::connect(soloInc, &QCheckBox::clicked, forma, [soloInc, asumido] {
        if (soloInc->isChecked())
            asumido->setChecked(false);
    });
    QObject::connect(asumido, &QCheckBox::clicked, forma, [soloInc, asumido] {
        if (asumido->isChecked())
            soloInc->setChecked(false);
    });
    QObject::connect(aux, &QCheckBox::clicked, forma, [forma, aux] {
        hijo<QLineEdit>(forma, "DBEdNomArticulo")->setEnabled(aux->isChecked());
    });
    QObject::connect(hijo<QComboBox>(forma, "CmbConBen"), &QComboBox::activated, forma,
                     [forma](int) { habilitarSubpartida(forma, true); });
    Habilitar(forma);
}

void Habilitar(QWidget* forma)
{
    habilitarBaseExenta(forma);
    hijo<QLineEdit>(forma, "DBEdNomArticulo")->setEnabled(hijo<QCheckBox>(forma, "ChkUnidadAux")->isChecked());
    habilitarSubpartida(forma, false);
    if (const CajaCodigo* c = cajaCodigo(QStringLiteral("EdSubAran")))
        mostrarDescripcion(forma, *c);
}

void Elegir(QWidget* forma, const QString& control)
{
    const CajaCodigo* c = cajaCodigo(control);
    auto* e = forma->findChild<QLineEdit*>(control);
    if (!c || !e)
        return;
    if (c->soloEditando && !editandoArticulo())
        return;
    if (!e->isEnabled())
        return;
    TGlobalC& g = GlobalC();
    g.CodigoSeleccionado.clear();
    std::optional<QString> codigo;
    if (*c->forma) {
        if (control == QLatin1String("EdDptoArt")) {
            // A typed department lists that one only.
            db::DataSet& deptos = DatosI().TDeptoArt;
            app::TLib::LimpiarConsulta(deptos);
            deptos.clearParams();
            const QString typed = e->text().trimmed();
            deptos.setCommandText(typed.isEmpty() ? QStringLiteral("SELECT * FROM DEPTOART ORDER BY CODIGO")
                                                  : QStringLiteral("SELECT * FROM DEPTOART WHERE CODIGO = :COD"));
            if (!typed.isEmpty())
                deptos.setParam(QStringLiteral("COD"), typed);
            deptos.open();
        }
        codigo = SeleccionarCodigo(Seleccion{QLatin1String(c->forma), QLatin1String(c->tabla), QString::fromUtf8(c->titulo),
                                             {QLatin1String(c->columna), QLatin1String(*c->descripcion ? c->descripcion : c->columna)},
                                             {QStringLiteral("Código"), QStringLiteral("Nombre")}});
    } else {
        QStringList campos{QStringLiteral("CODIGO"), QLatin1String(c->descripcion)};
        QStringList titulos{QStringLiteral("Código"), QStringLiteral("Nombre")};
        if (control == QLatin1String("EdTipoBien")) {
            campos << QStringLiteral("TOPEUVT");
            titulos << QStringLiteral("Tope UVT");
        }
        codigo = app::pickers::SeleccionarTabla(DatosC().BDActual, DatosC().QSeleccion, QLatin1String(c->tabla),
                                                QString::fromUtf8(c->titulo), campos, titulos);
    }
    e->setFocus();
    if (codigo && !codigo->isEmpty())
        e->setText(*codigo);
    mostrarDescripcion(forma, *c);
    g.CodigoSeleccionado.clear();
}

} // namespace masters::clasificacion
