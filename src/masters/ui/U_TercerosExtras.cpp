#include "masters/ui/U_TercerosExtras.h"

#include "masters/ui/U_Terceros.h"
#include "sales/U_DatosF.h"
#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/DataSet.h"
#include "db/Query.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>

namespace masters::extrasTerceros {

namespace {

bool insertandoTercero() { return DatosF().TTerceros.state() == db::DataSetState::Insert; }
bool editandoTercero()
{
    const db::DataSetState s = DatosF().TTerceros.state();
    return s == db::DataSetState::Insert || s == db::DataSetState::Edit;
}

// Patient document types and the entry of the form's list they select.
int entradaTipoPaciente(const QString& tipo)
{
    static const char* const tipos[] = {"CC", "NIT", "TI", "CE", "NU", "PE"};
    for (int i = 0; i < 6; ++i)
        if (tipo == QLatin1String(tipos[i]))
            return i;
    return -1;
}

bool tablaDe(db::Database& bd, const char* tabla)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :T"));
    q.setParam(QStringLiteral("T"), QString::fromLatin1(tabla));
    q.open();
    return q.field(0).asInteger() > 0;
}

class FechasTercero : public QObject {
public:
    explicit FechasTercero(QObject* padre) : QObject(padre) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick && editandoTercero()) {
            const QString campo = watched->objectName() == QLatin1String("DBFechaAct") ? QStringLiteral("FECHACT")
                                                                                       : QStringLiteral("FECHCREAC");
            DatosF().TTerceros.field(campo).setValue(QDateTime(QDate::currentDate(), QTime(0, 0)));
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void SugerirPaciente(TTercerosForma& f)
{
    TGlobalC& g = GlobalC();
    const QString codigo = f.EdCampo1()->text().trimmed();
    if (!insertandoTercero() || codigo.isEmpty() || g.LeerVariable(QStringLiteral("GSUGTERXUSUAHOS")) != QLatin1String("S"))
        return;
    db::Query q(&DatosC().BDActual);
    q.setSql(QStringLiteral("SELECT U.TIPODOC, U.NOMBRE1, U.NOMBRE2, U.APELL1, U.APELL2, U.DIRECCION, U.TELEFONO, U.EMAIL, "
                            "O.CODIGO, O.DESCRIPCION, C.CODIGO, C.NOMBRE, U.BARRIOID FROM USUAHOSP U "
                            "LEFT JOIN OCUPACION O ON O.OCUPID = U.OCUPID "
                            "LEFT JOIN CLASIFICA C ON C.CLASIFICAID = U.CLASIFICAID WHERE U.CEDULA = :CEDULA"));
    q.setParam(QStringLiteral("CEDULA"), codigo);
    q.open();
    if (q.eof())
        return;
    auto texto = [&q](int i) { return q.field(i).isNull() ? QString() : q.field(i).asString().trimmed(); };
    const int tipo = entradaTipoPaciente(texto(0));
    if (tipo >= 0)
        if (auto* lista = f.findChild<QComboBox*>(QStringLiteral("CBoxTipo"))) {
            lista->setCurrentIndex(tipo);
            f.CBoxTipoClick();
        }
    db::DataSet& ds = DatosF().TTerceros;
    // An empty part leaves its blank in the name.
    ds.field(QStringLiteral("NOMBRE")).setValue(QStringList{texto(1), texto(2), texto(3), texto(4)}.join(QLatin1Char(' ')));
    const struct {
        const char* campo;
        int columna;
    } campos[] = {{"APELLIDO1", 3}, {"APELLIDO2", 4}, {"NOMBRE1", 1}, {"NOMBRE2", 2},
                  {"DIRECC1", 5},   {"TELEF1", 6},    {"EMAIL", 7}};
    for (const auto& c : campos)
        ds.field(QLatin1String(c.campo)).setValue(texto(c.columna));
    if (!q.field(8).isNull()) {
        f.PonerTexto(QStringLiteral("Edocupa"), texto(8));
        f.PonerTexto(QStringLiteral("lblocupa"), texto(9));
    }
    // The patient's neighbourhood is matched by its code among the neighbourhoods of third parties. The
    // patients' own table of neighbourhoods is there only where the hospital data are kept.
    if (!q.field(12).isNull() && tablaDe(DatosC().BDActual, "BARRIO")) {
        db::Query b(&DatosC().BDActual);
        b.setSql(QStringLiteral("SELECT BI.CODIGO, BI.NOMBRE FROM BARRIO B INNER JOIN BARRIOIN BI ON BI.CODIGO = B.CODIGO "
                                "WHERE B.BARRIOID = :B ORDER BY BI.BARRIOINID"));
        b.setParam(QStringLiteral("B"), q.field(12).asInt64());
        b.open();
        if (!b.eof()) {
            f.PonerTexto(QStringLiteral("EdBarrio"), b.field(0).asString().trimmed());
            f.PonerTexto(QStringLiteral("LbNomBarrio"), b.field(1).isNull() ? QString() : b.field(1).asString().trimmed());
        }
    }
    if (!q.field(10).isNull()) {
        f.PonerTexto(QStringLiteral("EdClasificacion"), texto(10));
        f.PonerTexto(QStringLiteral("LbNomClasificacion"), texto(11));
    }
}

void InstalarFechas(TTercerosForma& f)
{
    auto* filtro = new FechasTercero(&f);
    for (const char* n : {"DBFechaAct", "DBFechaCreacion"})
        if (auto* e = f.findChild<QLineEdit*>(QLatin1String(n)))
            e->installEventFilter(filtro);
}

bool SaltoDePagina(TTercerosForma& f, QWidget* w)
{
    const QString n = w->objectName();
    QString destino;
    if (n == QLatin1String("edantena")) {
        QTabWidget* p = f.PaginaDatos();
        QWidget* transporte = f.findChild<QWidget*>(QStringLiteral("pagTransporte"));
        const bool carga = transporte && p->isTabVisible(p->indexOf(transporte));
        destino = carga ? QStringLiteral("edciudadexp") : QStringLiteral("DBFecNaci");
    } else if (n == QLatin1String("DBPorcRecip") || n == QLatin1String("DBCODIGOREGIONAL")) {
        destino = QStringLiteral("Edctacli");
    } else if (n == QLatin1String("DBpropietario")) {
        destino = QStringLiteral("DBFecNaci");
    } else {
        return false;
    }
    QWidget* d = f.findChild<QWidget*>(destino);
    if (!d)
        return true;
    QTabWidget* paginas = f.PaginaDatos();
    for (int i = 0; i < paginas->count(); ++i)
        if (paginas->widget(i)->isAncestorOf(d)) {
            if (!paginas->isTabVisible(i))
                return true;  // that page is not shown: the focus stays
            paginas->setCurrentIndex(i);
        }
    d->setFocus();
    return true;
}

} // namespace masters::extrasTerceros
