#include "masters/TercerosImportacion.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Database.h"
#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <memory>
#include <vector>

namespace terceros {

namespace {

// A key column of TERCEROS translated through the code of the row it points to.
struct TraduccionImp {
    const char* columna;
    const char* tabla;
    const char* llave;
    bool unoSiFalta;  // 1 when the code is not found, else NULL
};

const TraduccionImp kTraduccionesImp[] = {
    {"CTACLI", "PLANCUENTAS", "PUCID", false},     {"CTAPRO", "PLANCUENTAS", "PUCID", false},
    {"CTARETCLI", "PLANCUENTAS", "PUCID", false},  {"CTARETPRO", "PLANCUENTAS", "PUCID", false},
    {"CTARETSCLI", "PLANCUENTAS", "PUCID", false}, {"CTARETSPRO", "PLANCUENTAS", "PUCID", false},
    {"CIUDANEID", "CIUDANE", "CIUDANEID", true},   {"CIUDANEID1", "CIUDANE", "CIUDANEID", true},
    {"ZONA1", "ZONAS", "ZONAID", true},            {"ZONA2", "ZONAS", "ZONAID", false},
    {"BARRIOINID", "BARRIOIN", "BARRIOINID", true}, {"CLASIFICAID", "CLASIFICA", "CLASIFICAID", true},
    {"ACTCOMERID", "ACTCOMER", "ACTCOMERID", false},
};

// Update mode: written only when the current value is empty ...
const char* const kSoloSiVacioImp[] = {"ZONA1", "ZONA2", "BARRIOINID", "CLASIFICAID", "CTACLI", "CTAPRO", "CTARETCLI",
                                       "CTARETPRO", "CTARETSCLI", "CTARETSPRO", "FECNACI", "OBSERV"};
// ... only when the current value is empty and the source's is not ...
const char* const kFechasSiVacioImp[] = {"FECHINACTIVO", "FECHCREAC", "FECHAEXP", "FECLEGAL", "FECINICERTIFICACION",
                                         "FECFINCERTIFICACION"};
// ... and never.
const char* const kNuncaImp[] = {"FECHACT", "FECHULTCOM", "FECHULTVEN"};

bool vacioImp(const QVariant& v)
{
    return v.isNull() || !v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

QVariant nuloSiVacioImp(const QVariant& v)
{
    return vacioImp(v) ? QVariant() : v;
}

// Code (trimmed) → key of a table of the current database, read once.
QHash<QString, QVariant> mapaCodigosImp(db::Database& bd, const QString& tabla, const QString& llave,
                                        const QString& codigo = QStringLiteral("CODIGO"))
{
    QHash<QString, QVariant> m;
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT %1, %2 FROM %3").arg(codigo, llave, tabla));
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull())
            m.insert(q.field(0).asString().trimmed(), q.field(1).value());
    q.close();
    return m;
}

QStringList columnasTercerosImp(db::Database& bd)
{
    db::Query q(&bd);
    q.setSql(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TERCEROS' "
                            "ORDER BY RDB$FIELD_POSITION"));
    QStringList r;
    for (q.open(); !q.eof(); q.next())
        r << q.field(0).asString().trimmed().toUpper();
    q.close();
    return r;
}

class ImportadorTerceros {
public:
    ImportadorTerceros(bool soloAdicionar)
        : g_(GlobalC()), bd_(DatosC().BDActual), origen_(DatosC().BDAnterior), soloAdicionar_(soloAdicionar)
    {
    }

    void ejecutar()
    {
        progreso_ = dialogs::current().progress(QStringLiteral("Importar Terceros"), 0);
        terceros();
        datosAdicionales();
        mercadeo();
        progreso_->finish();
    }

private:
    // Runs one statement; a refusal gives the two warnings lines and false. With `unicoSilencioso`
    // a refusal by a unique index or key is skipped without a line.
    bool ejecutarImp(const QString& sql, const QVariantList& valores, bool unicoSilencioso = false)
    {
        try {
            bd_.execute(sql, valores);
            return true;
        } catch (const db::Error& e) {
            const QString texto = e.message();
            const QString mayus = texto.toUpper();
            if (unicoSilencioso && (mayus.contains(QLatin1String("UNIQUE INDEX")) || mayus.contains(QLatin1String("UNIQUE KEY"))))
                return false;
            g_.EscribirAdvertencia(QStringLiteral("SQL  : ") + SentenciaConValores(sql, valores));
            g_.EscribirAdvertencia(QStringLiteral("Advertencia: ") + texto);
            return false;
        }
    }

    int contar(const QString& tabla)
    {
        db::Query q(&origen_);
        q.setSql(QStringLiteral("SELECT COUNT(*) FROM ") + tabla);
        q.open();
        const int n = q.field(0).asInteger();
        q.close();
        return n;
    }

    QHash<QString, QVariant> nits()
    {
        return mapaCodigosImp(bd_, QStringLiteral("TERCEROS"), QStringLiteral("TERID"), QStringLiteral("NIT"));
    }

    void terceros()
    {
        const QStringList columnas = columnasTercerosImp(bd_);
        QHash<QString, const TraduccionImp*> traducidas;
        QHash<QString, QHash<QString, QVariant>> mapas;
        for (const TraduccionImp& t : kTraduccionesImp) {
            traducidas.insert(QLatin1String(t.columna), &t);
            const QString tabla = QLatin1String(t.tabla);
            if (!mapas.contains(tabla))
                mapas.insert(tabla, mapaCodigosImp(bd_, tabla, QLatin1String(t.llave)));
        }
        // the source: the current table's columns, and the code of every translated key
        QStringList select;
        for (const QString& c : columnas)
            select << QStringLiteral("T.") + c;
        QString joins;
        int n = 0;
        for (const TraduccionImp& t : kTraduccionesImp) {
            const QString alias = QStringLiteral("J%1").arg(n++);
            select << alias + QStringLiteral(".CODIGO");
            joins += QStringLiteral(" LEFT JOIN %1 %2 ON %2.%3 = T.%4")
                         .arg(QLatin1String(t.tabla), alias, QLatin1String(t.llave), QLatin1String(t.columna));
        }
        // the current values the update keeps when set, read once
        QSet<QString> soloSiVacio, fechasSiVacio, nunca;
        for (const char* c : kSoloSiVacioImp)
            soloSiVacio.insert(QLatin1String(c));
        for (const char* c : kFechasSiVacioImp)
            fechasSiVacio.insert(QLatin1String(c));
        for (const char* c : kNuncaImp)
            nunca.insert(QLatin1String(c));
        QStringList protegidas;
        for (const QString& c : columnas)
            if (soloSiVacio.contains(c) || fechasSiVacio.contains(c))
                protegidas << c;
        QHash<QString, QVariantList> actuales;
        if (!soloAdicionar_) {
            db::Query q(&bd_);
            q.setSql(QStringLiteral("SELECT NIT, %1 FROM TERCEROS").arg(protegidas.join(QLatin1Char(','))));
            for (q.open(); !q.eof(); q.next()) {
                QVariantList v;
                for (int i = 1; i < q.fieldCount(); ++i)
                    v << q.field(i).value();
                actuales.insert(q.field(0).asString(), v);
            }
            q.close();
        }

        progreso_->setItem(QStringLiteral("Terceros"));
        progreso_->setMaximum(contar(QStringLiteral("TERCEROS")));
        progreso_->setPosition(0);
        db::Query q(&origen_);
        q.setSql(QStringLiteral("SELECT %1 FROM TERCEROS T%2").arg(select.join(QLatin1Char(',')), joins));
        for (q.open(); !q.eof(); q.next()) {
            progreso_->step();
            QHash<QString, QVariant> fila;
            for (int i = 0; i < columnas.size(); ++i)
                fila.insert(columnas[i], q.field(i).value());
            n = int(columnas.size());
            for (const TraduccionImp& t : kTraduccionesImp) {
                const db::Field f = q.field(n++);
                const QVariant id = f.isNull() ? QVariant() : mapas[QLatin1String(t.tabla)].value(f.asString().trimmed());
                fila.insert(QLatin1String(t.columna), id.isValid() && !id.isNull() ? id : (t.unoSiFalta ? QVariant(1) : QVariant()));
            }
            const QString nit = fila.value(QStringLiteral("NIT")).toString();
            QStringList nombres;
            QVariantList valores;
            if (soloAdicionar_) {
                for (const QString& c : columnas) {
                    if (c == QLatin1String("TERID"))
                        continue;
                    const bool fijo = traducidas.contains(c) || c == QLatin1String("NIT") || c == QLatin1String("NITTRI")
                                      || c == QLatin1String("NOMBRE");
                    if (fijo || !vacioImp(fila.value(c))) {
                        nombres << c;
                        valores << fila.value(c);
                    }
                }
                QStringList marcas;
                for (int i = 0; i < nombres.size(); ++i)
                    marcas << QStringLiteral("?");
                ejecutarImp(QStringLiteral("INSERT INTO TERCEROS (%1) VALUES (%2)")
                                .arg(nombres.join(QLatin1Char(',')), marcas.join(QLatin1Char(','))),
                            valores, true);
                continue;
            }
            const auto actual = actuales.constFind(nit);
            if (actual == actuales.constEnd())
                continue;
            for (const QString& c : columnas) {
                if (c == QLatin1String("TERID") || c == QLatin1String("NIT") || nunca.contains(c))
                    continue;
                const QVariant fuente = fila.value(c);
                const int p = int(protegidas.indexOf(c));
                if (p >= 0) {
                    if (!vacioImp(actual->at(p)))
                        continue;
                    if (fechasSiVacio.contains(c) && vacioImp(fuente))
                        continue;
                }
                nombres << c + QStringLiteral(" = ?");
                // translated keys already carry their fall-back
                valores << (traducidas.contains(c) ? fuente : nuloSiVacioImp(fuente));
            }
            valores << nit;
            ejecutarImp(QStringLiteral("UPDATE TERCEROS SET %1 WHERE NIT = ?").arg(nombres.join(QStringLiteral(", "))), valores);
        }
        q.close();
    }

    void datosAdicionales()
    {
        const QHash<QString, QVariant> ids = nits();
        QSet<long long> conFila;
        {
            db::Query q(&bd_);
            q.setSql(QStringLiteral("SELECT TERID FROM TERCEROSSELF"));
            for (q.open(); !q.eof(); q.next())
                conFila.insert(q.field(0).asInt64());
            q.close();
        }
        progreso_->setItem(QStringLiteral("Datos Adicionales de Terceros"));
        progreso_->setMaximum(contar(QStringLiteral("TERCEROSSELF")));
        progreso_->setPosition(0);
        db::Query q(&origen_);
        q.setSql(QStringLiteral(
            "SELECT T.NIT, V1.NIT, V2.NIT, C1.NIT, E.NIT, F1.NIT, F2.NIT, S.MAXPLAZO, S.LISTAVALART, S.OBSERVCAR "
            "FROM TERCEROSSELF S JOIN TERCEROS T ON T.TERID = S.TERID "
            "LEFT JOIN TERCEROS V1 ON V1.TERID = S.VENDEDOR1 LEFT JOIN TERCEROS V2 ON V2.TERID = S.VENDEDOR2 "
            "LEFT JOIN TERCEROS C1 ON C1.TERID = S.COBRADOR1 LEFT JOIN TERCEROS E ON E.TERID = S.EMPRESA "
            "LEFT JOIN TERCEROS F1 ON F1.TERID = S.FIADOR1 LEFT JOIN TERCEROS F2 ON F2.TERID = S.FIADOR2"));
        for (q.open(); !q.eof(); q.next()) {
            progreso_->step();
            const QVariant terid = ids.value(q.field(0).asString());
            if (!terid.isValid())
                continue;
            if (!conFila.contains(terid.toLongLong())) {
                bd_.execute(QStringLiteral("INSERT INTO TERCEROSSELF (TERID) VALUES (?)"), {terid});
                conFila.insert(terid.toLongLong());
            }
            QVariantList v;
            for (int i = 1; i <= 6; ++i)
                v << (q.field(i).isNull() ? QVariant() : ids.value(q.field(i).asString()));
            v << nuloSiVacioImp(q.field(7).value()) << q.field(8).asString().trimmed() << q.field(9).asString().trimmed() << terid;
            ejecutarImp(QStringLiteral("UPDATE TERCEROSSELF SET VENDEDOR1 = ?, VENDEDOR2 = ?, COBRADOR1 = ?, EMPRESA = ?, "
                                       "FIADOR1 = ?, FIADOR2 = ?, MAXPLAZO = ?, LISTAVALART = ?, OBSERVCAR = ? WHERE TERID = ?"),
                        v);
        }
        q.close();
    }

    void mercadeo()
    {
        static const char* const kCampos[] = {"ESTCIVIL", "NOMCONYU", "FECNACCON", "NOMHIJO1", "FECNACH1",
                                              "NOMHIJO2", "FECNACH2", "NOMHIJO3", "FECNACH3"};
        QStringList campos;
        for (const char* c : kCampos)
            campos << QLatin1String(c);
        const QHash<QString, QVariant> ids = nits();
        QSet<long long> conFila;
        {
            db::Query q(&bd_);
            q.setSql(QStringLiteral("SELECT TERID FROM TERMERCADEO"));
            for (q.open(); !q.eof(); q.next())
                conFila.insert(q.field(0).asInt64());
            q.close();
        }
        progreso_->setItem(QStringLiteral("Datos de Mercadeo "));
        progreso_->setMaximum(contar(QStringLiteral("TERMERCADEO")));
        progreso_->setPosition(0);
        QStringList sets;
        for (const QString& c : campos)
            sets << c + QStringLiteral(" = ?");
        db::Query q(&origen_);
        q.setSql(QStringLiteral("SELECT T.NIT, M.%1 FROM TERMERCADEO M JOIN TERCEROS T ON T.TERID = M.TERID")
                     .arg(campos.join(QStringLiteral(", M."))));
        for (q.open(); !q.eof(); q.next()) {
            progreso_->step();
            const QVariant terid = ids.value(q.field(0).asString());
            if (!terid.isValid())
                continue;
            QVariantList v;
            for (int i = 1; i <= campos.size(); ++i)
                v << nuloSiVacioImp(q.field(i).value());
            const bool tiene = conFila.contains(terid.toLongLong());
            if (soloAdicionar_) {
                if (tiene)
                    continue;
                v.prepend(terid);
                if (ejecutarImp(QStringLiteral("INSERT INTO TERMERCADEO (TERID, %1) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                                    .arg(campos.join(QLatin1Char(','))),
                                v))
                    conFila.insert(terid.toLongLong());
                continue;
            }
            if (!tiene) {
                bd_.execute(QStringLiteral("INSERT INTO TERMERCADEO (TERID) VALUES (?)"), {terid});
                conFila.insert(terid.toLongLong());
            }
            v << terid;
            ejecutarImp(QStringLiteral("UPDATE TERMERCADEO SET %1 WHERE TERID = ?").arg(sets.join(QStringLiteral(", "))), v);
        }
        q.close();
    }

    TGlobalC& g_;
    db::Database& bd_;
    db::Database& origen_;
    bool soloAdicionar_;
    std::unique_ptr<dialogs::Progress> progreso_;
};

} // namespace

QString SentenciaConValores(const QString& sql, const QVariantList& valores)
{
    QString r;
    int i = 0;
    for (const QChar ch : sql) {
        if (ch != QLatin1Char('?') || i >= valores.size()) {
            r += ch;
            continue;
        }
        const QVariant& v = valores[i++];
        if (v.isNull() || !v.isValid())
            r += QStringLiteral("NULL");
        else if (v.typeId() == QMetaType::QDateTime)
            r += QLatin1Char('\'') + v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QDate)
            r += QLatin1Char('\'') + v.toDate().toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char('\'');
        else if (v.typeId() == QMetaType::QString)
            r += QLatin1Char('\'') + v.toString().replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
        else
            r += v.toString();
    }
    return r;
}

void ImportarTerceros(bool soloAdicionar)
{
    ImportadorTerceros(soloAdicionar).ejecutar();
}

} // namespace terceros
