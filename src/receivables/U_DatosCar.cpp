#include "receivables/U_DatosCar.h"

#include "app/KVR_Libreria.h"
#include "dialogs/Dialogs.h"

#include <QStringList>
#include <memory>

namespace {
std::unique_ptr<TDatosCar> gDatosCar;

bool enLista(const char* const* lista, const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (const char* const* p = lista; *p; ++p)
        if (c == QLatin1String(*p))
            return true;
    return false;
}

const char* const kRetTipos = "NRICDEBFAU";
} // namespace

const QString TDatosCar::FormaConceptos = QStringLiteral("TConceptos");
const QString TDatosCar::FormaBancos = QStringLiteral("TBancos");
const QString TDatosCar::FormaGrupoCon = QStringLiteral("TGrupoCon");

TDatosCar& DatosCar()
{
    return *gDatosCar;
}

bool hasDatosCar()
{
    return gDatosCar != nullptr;
}

void crearDatosCar()
{
    gDatosCar.reset();
    gDatosCar = std::make_unique<TDatosCar>();
}

void destruirDatosCar()
{
    gDatosCar.reset();
}

TDatosCar::TDatosCar()
{
    TConcepto.setUpdateTable(QStringLiteral("CONCEPTO"));
    TBanco.setUpdateTable(QStringLiteral("BANCO"));
    TGrupoCon.setUpdateTable(QStringLiteral("GRUPOCONCEPTO"));
    DataModuleCreate();
    cartera::EnlazarConceptos(*this);
    cartera::EnlazarBancos(*this);
    cartera::EnlazarGrupoCon(*this);
}

TDatosCar::~TDatosCar() = default;

void TDatosCar::DataModuleCreate()
{
    for (db::DataSet* ds : {&TConcepto, &TBanco, &TGrupoCon})
        ds->setDatabase(&DatosC().BDActual);
}

void TDatosCar::ConsxDefGrupoCon()
{
    try {
        app::TLib::LimpiarConsulta(TGrupoCon);
        TGrupoCon.clearParams();
        TGrupoCon.setCommandText(QStringLiteral("SELECT * FROM GRUPOCONCEPTO ORDER BY 2"));
        TGrupoCon.open();
    } catch (const std::exception& e) {
        dialogs::current().message(QString::fromUtf8(e.what()));
    }
}

bool TDatosCar::ConceptoNoEliminable(const QString& codigo)
{
    static const char* const l[] = {"00", "EA", "IA", "CP", "DECADA", "DPP", "MOR", "CX",
                                    "CPE", "ICP", "ICC", "CGCP", "DIA", "DEA", nullptr};
    return enLista(l, codigo);
}

bool TDatosCar::ConceptoBloqueado(const QString& codigo)
{
    // Whole codes only: "__" + code + "__" within the list.
    static const QString lista = QStringLiteral("__00__IA__EA__CP__DECADA__DPP__MOR__DIA__CPE__DEA__CX__");
    const QString c = codigo.trimmed();
    return !c.isEmpty() && lista.contains(QStringLiteral("__") + c + QStringLiteral("__"));
}

bool TDatosCar::ConceptoSaltaCodigo(const QString& codigo)
{
    static const char* const l[] = {"00", "IA", "EA", "DV", "DC", "ICP", "ICC", "CGCP", nullptr};
    return enLista(l, codigo);
}

bool TDatosCar::BancoNoEliminable(const QString& codigo)
{
    static const char* const l[] = {"00", "BIA", "BEA", "BDE", "BCXC", "BCPE", "BCP", "BICP", "BICC", "BXC", "BXP", nullptr};
    return enLista(l, codigo);
}

bool TDatosCar::BancoCodigoBloqueado(const QString& codigo)
{
    static const QString lista = QStringLiteral("__00__BIA__BEA__BCP__BDE__BCPE__BCXC__BICP__BICC");
    const QString c = codigo.trimmed();
    return BancoNombreBloqueado(c) || (!c.isEmpty() && lista.contains(QStringLiteral("__") + c + QStringLiteral("__")));
}

bool TDatosCar::BancoNombreBloqueado(const QString& codigo)
{
    const QString c = codigo.trimmed();
    return c == QLatin1String("BXP") || c == QLatin1String("BXC");
}

int TDatosCar::IndiceRetTipo(const QString& letra)
{
    const QString l = letra.trimmed();
    if (l.size() != 1)
        return -1;
    const int i = int(QByteArray(kRetTipos).indexOf(l.at(0).toLatin1()));
    return i;
}

QString TDatosCar::LetraRetTipo(int indice)
{
    if (indice < 0 || indice >= int(qstrlen(kRetTipos)))
        return QString();
    return QString(QLatin1Char(kRetTipos[indice]));
}
