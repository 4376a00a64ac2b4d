#include "sales/U_DatosF_Combos.h"

#include "sales/U_DatosF.h"
#include "sales/U_DatosFAux.h"
#include "sales/U_GlobalF.h"
#include "sales/U_LotesLinea.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Error.h"
#include "dialogs/Dialogs.h"

#include <memory>

namespace sales::combos {

ContextoPresupuesto& Contexto()
{
    static ContextoPresupuesto c;
    return c;
}

QString ConsultaComboMat()
{
    return QStringLiteral("SELECT c.*, m.codigo, m.descrip FROM Combomat c, material m WHERE c.matidhijo=m.matid ");
}

QString ConsultaPresuCombo()
{
    return QStringLiteral("SELECT c.*, m.codigo, m.descrip FROM dekdxcombo c, material m WHERE c.matid=m.matid ");
}

namespace {

// The values of the row when its edit began.
struct SlotsCombo {
    QString codigo;
    double cantidad = 0;
    double precio = 0;
};

[[noreturn]] void rechazarCombo(const QString& forma, const QString& mensaje, const QString& control)
{
    dialogs::current().warning(mensaje);
    patron::enfocar(forma, control);
    throw db::Abort();
}

double tres(double v)
{
    return TDatosFAux::Redondear(3, v);
}

QString numero(double v)
{
    return QString::number(v, 'g', 15);
}

QString codigoDe(const QString& matid)
{
    return GlobalC().ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("CODIGO"), QStringLiteral("MATID")).trimmed();
}

// Steps shared by both datasets: the component required and existing, then the quantity.
QString verificarComponente(db::DataSet& ds, const QString& forma, const char* campoMat)
{
    const QString codigo = patron::textoForma(forma, QStringLiteral("EdArticulo")).trimmed();
    if (codigo.isEmpty())
        rechazarCombo(forma, QStringLiteral("Debe digitar el código del artículo"), QStringLiteral("EdArticulo"));
    const QString matid = GlobalC().ConsultarCampo(codigo, QStringLiteral("MATERIAL"), QStringLiteral("MATID"), QStringLiteral("CODIGO"));
    if (matid.isEmpty())
        rechazarCombo(forma, QStringLiteral("El código del artículo ") + codigo + QStringLiteral(" no existe"),
                      QStringLiteral("EdArticulo"));
    ds.field(QLatin1String(campoMat)).setValue(matid.toLongLong());
    // The insert's audit line names the component the row will show.
    if (db::DataField* f = ds.findField(QStringLiteral("codigo")); f && ds.state() == db::DataSetState::Insert)
        f->setValue(codigo);
    return codigo;
}

void comprobarCantidad(const QString& forma)
{
    if (patron::textoForma(forma, QStringLiteral("Edcantidad")).trimmed().isEmpty())
        rechazarCombo(forma, QStringLiteral("Debe digitar la cantidad del artículo"), QStringLiteral("Edcantidad"));
}

void calcularCombo(db::DataSet& ds)
{
    TGlobalC& g = GlobalC();
    if (!ds.field(QStringLiteral("COMBOMATID")).isNull())
        ds.field(QStringLiteral("vrparcial")).setValue(ds.field(QStringLiteral("CANTIDAD")).asFloat() *
                                                       ds.field(QStringLiteral("PRECIOC")).asFloat());
    auto consulta = [&](const char* campo, const char* tabla, const char* columna, const char* llave) {
        const QString id = ds.field(QLatin1String(campo)).asString();
        return id.isEmpty() ? QString()
                            : g.ConsultarCampo(id, QLatin1String(tabla), QLatin1String(columna), QLatin1String(llave));
    };
    ds.field(QStringLiteral("unidad")).setValue(consulta("MATIDHIJO", "MATERIAL", "UNIDAD", "MATID"));
    ds.field(QStringLiteral("nomcolor")).setValue(consulta("COLORID", "COLOR", "DESCOLOR", "COLORID"));
    ds.field(QStringLiteral("nomtalla")).setValue(consulta("TALLAID", "TALLA", "DESTALLA", "TALLAID"));
}

db::FieldDef calculado(const char* nombre, db::FieldType tipo, int largo, const char* formato = "")
{
    db::FieldDef f;
    f.name = QLatin1String(nombre);
    f.type = tipo;
    f.size = largo;
    f.calculated = true;
    f.displayFormat = QLatin1String(formato);
    return f;
}

void enlazarComboMat(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TComboArt");
    auto previos = std::make_shared<SlotsCombo>();
    ds.addField(calculado("vrparcial", db::FieldType::Float, 0, "###,###,##0.00"));
    ds.addField(calculado("unidad", db::FieldType::String, 6));
    ds.addField(calculado("nomcolor", db::FieldType::String, 100));
    ds.addField(calculado("nomtalla", db::FieldType::String, 20));
    ds.setUpdateTable(QStringLiteral("COMBOMAT"));
    ds.onCalcFields = calcularCombo;

    patron::Descriptor d;
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdArticulo");
    d.insercion = patron::Insercion::Filtrado;
    d.alias = QStringLiteral("c");
    d.consultaBase = ConsultaComboMat;
    d.camposLlave = 2;
    d.auditoriaInsertar = [](db::DataSet& r) {
        return QStringLiteral("Insertar Artículo No. ") + r.field(QStringLiteral("codigo")).asString().trimmed() +
               QStringLiteral(" al Combo del Artículo No. ") + codigoDe(r.field(QStringLiteral("MATID")).asString());
    };
    d.trasInsertar = [forma](db::DataSet&) { patron::actualizarForma(forma, QStringLiteral("Actualizalockup")); };
    d.trasGrabar = patron::TrasGrabar::Actualizar;
    d.confirmarEliminar = QStringLiteral("Eliminar Artículo del Combo");
    d.eliminarPorSentencia = true;
    d.auditoriaEliminar = [](db::DataSet& r) {
        return QStringLiteral("Borrar Artículo No. ") + r.field(QStringLiteral("codigo")).asString().trimmed() +
               QStringLiteral(" del Combo del Artículo No. ") + codigoDe(r.field(QStringLiteral("MATID")).asString());
    };
    d.verificarGrabar = [forma, previos](db::DataSet& r) {
        TGlobalC& g = GlobalC();
        const QString codigo = verificarComponente(r, forma, "MATIDHIJO");
        const QString matid = r.field(QStringLiteral("MATIDHIJO")).asString();
        if (TGlobalF::Bandera(QStringLiteral("GLOTETALLACOLOR")) &&
            g.ConsultarCampo(matid, QStringLiteral("MATERIAL"), QStringLiteral("TIPSERIAL"), QStringLiteral("MATID")).trimmed() ==
                QLatin1String("T")) {
            const QString talla = patron::textoForma(forma, QStringLiteral("Edtalla")).trimmed();
            if (talla.isEmpty())
                rechazarCombo(forma, QStringLiteral("Debe digitar el código de la Talla"), QStringLiteral("Edtalla"));
            const QString tallaid = g.ConsultarCampo(talla, QStringLiteral("TALLA"), QStringLiteral("TALLAID"), QStringLiteral("CODTALLA"));
            if (tallaid.isEmpty())
                rechazarCombo(forma, QStringLiteral("Talla no existe"), QStringLiteral("Edtalla"));
            r.field(QStringLiteral("TALLAID")).setValue(tallaid.toLongLong());
            const QString color = patron::textoForma(forma, QStringLiteral("Edcolor")).trimmed();
            if (color.isEmpty())
                rechazarCombo(forma, QStringLiteral("Debe digitar el código del Color"), QStringLiteral("Edcolor"));
            const QString colorid = g.ConsultarCampo(color, QStringLiteral("COLOR"), QStringLiteral("COLORID"), QStringLiteral("CODCOLOR"));
            if (colorid.isEmpty())
                rechazarCombo(forma, QStringLiteral("Color no existe"), QStringLiteral("Edcolor"));
            r.field(QStringLiteral("COLORID")).setValue(colorid.toLongLong());
        }
        comprobarCantidad(forma);
        const QString precioTexto = patron::textoForma(forma, QStringLiteral("DBprecio")).trimmed();
        if (precioTexto.isEmpty())
            rechazarCombo(forma, QStringLiteral("Debe digitar el precio del artículo"), QStringLiteral("DBprecio"));
        if (r.state() != db::DataSetState::Edit)
            return;
        const QString combo = codigoDe(r.field(QStringLiteral("MATID")).asString());
        if (codigo != previos->codigo)
            g.GrabarLogAudi(QStringLiteral("Cambia Código de Art. de ") + previos->codigo + QStringLiteral(" a ") + codigo +
                            QStringLiteral(" del Combo del Art. ") + combo);
        const double cantidad = tres(r.field(QStringLiteral("CANTIDAD")).asFloat());
        if (cantidad != previos->cantidad)
            g.GrabarLogAudi(QStringLiteral("Cambia Cant. del Art. ") + codigo + QStringLiteral(" de ") + numero(previos->cantidad) +
                            QStringLiteral(" a ") + numero(cantidad) + QStringLiteral(" del Combo del Art. ") + combo);
        // Compared as numbers, so "1500" and "1,500.00" are one price.
        const double precio = r.field(QStringLiteral("PRECIOC")).asFloat();
        if (precio != previos->precio)
            g.GrabarLogAudi(QStringLiteral("Cambia Precio. del Art. ") + codigo + QStringLiteral(" de ") + numero(previos->precio) +
                            QStringLiteral(" a ") + numero(precio) + QStringLiteral(" del Combo del Art. ") + combo);
    };
    patron::Enlazar(ds, d);
    auto base = ds.beforeEdit;
    ds.beforeEdit = [previos, base](db::DataSet& r) {
        previos->codigo = r.field(QStringLiteral("codigo")).asString().trimmed();
        previos->cantidad = tres(r.field(QStringLiteral("CANTIDAD")).asFloat());
        previos->precio = r.field(QStringLiteral("PRECIOC")).asFloat();
        if (base)
            base(r);
    };
}

void enlazarPresuCombo(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TPresuCombo");
    auto previos = std::make_shared<SlotsCombo>();
    // Kept empty: the budget form hides the price and its partial value.
    ds.addField(calculado("vrparcial", db::FieldType::Float, 0, "###,###,##0.00"));
    ds.setUpdateTable(QStringLiteral("DEKDXCOMBO"));
    auto contexto = [] {
        return QStringLiteral(" Art. ") + Contexto().CodigoCombo + QStringLiteral(" Doc. ") + Contexto().Documento;
    };
    patron::Descriptor d;
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdArticulo");
    d.insercion = patron::Insercion::Filtrado;
    d.alias = QStringLiteral("c");
    d.consultaBase = ConsultaPresuCombo;
    d.camposLlave = 2;
    d.auditoriaInsertar = [contexto](db::DataSet& r) {
        return QStringLiteral("Insertar Artículo No. ") + r.field(QStringLiteral("codigo")).asString().trimmed() +
               QStringLiteral(" en el Presupuesto") + contexto();
    };
    d.trasInsertar = [forma](db::DataSet&) { patron::actualizarForma(forma, QStringLiteral("Actualizalockup")); };
    d.trasGrabar = patron::TrasGrabar::Actualizar;
    d.confirmarEliminar = QStringLiteral("Eliminar Artículo del Combo");
    d.eliminarPorSentencia = true;
    d.auditoriaEliminar = [contexto](db::DataSet& r) {
        return QStringLiteral("Borrar Artículo No. ") + r.field(QStringLiteral("codigo")).asString().trimmed() +
               QStringLiteral(" en el Presupuesto del") + contexto();
    };
    d.verificarGrabar = [forma, previos, contexto](db::DataSet& r) {
        const QString codigo = verificarComponente(r, forma, "MATID");
        comprobarCantidad(forma);
        if (r.state() != db::DataSetState::Edit)
            return;
        TGlobalC& g = GlobalC();
        if (codigo != previos->codigo)
            g.GrabarLogAudi(QStringLiteral("Cambia Código de Art. de ") + previos->codigo + QStringLiteral(" a ") + codigo +
                            QStringLiteral(" en Presupuesto del") + contexto());
        const double cantidad = tres(r.field(QStringLiteral("CANTIDAD")).asFloat());
        if (cantidad != previos->cantidad)
            g.GrabarLogAudi(QStringLiteral("Cambia Cant. del Art. ") + codigo + QStringLiteral(" de ") + numero(previos->cantidad) +
                            QStringLiteral(" a ") + numero(cantidad) + QStringLiteral(" en Presupuesto del") + contexto());
    };
    patron::Enlazar(ds, d);
    auto base = ds.beforeEdit;
    ds.beforeEdit = [previos, base](db::DataSet& r) {
        previos->codigo = r.field(QStringLiteral("codigo")).asString().trimmed();
        previos->cantidad = tres(r.field(QStringLiteral("CANTIDAD")).asFloat());
        if (base)
            base(r);
    };
}

} // namespace

void EnlazarCombos(TDatosF& datos)
{
    enlazarComboMat(datos.TComboMat);
    enlazarPresuCombo(datos.TPresuCombo);
}

} // namespace sales::combos
