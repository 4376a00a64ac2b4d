#pragma once

// The form of third parties without its screen: the statements of its searches and type filter,
// the per-user restrictions, the split of a name into its parts and the read of everything the
// detail view shows of one third party.
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <memory>
#include <optional>
#include <vector>

namespace db {
class Database;
class Query;
}

namespace terceros {

// Search fields of the selector, by position.
enum class CampoTercero { Codigo, Nit, Nombre, Zona, Direccion, NitCodigo, Clasificacion, ZonaRuta };

// Label and order fields of a search field ("CODIGO", "NIT"...).
QString EtiquetaBusqueda(CampoTercero c);
QString CamposOrden(CampoTercero c);

struct Consulta {
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
    QString error;  // not empty: nothing may be searched, the text says why
};

// The city keys of an allowed-cities setting: its "CIUDANEID = n" terms joined by OR (in
// parentheses or not). Empty setting: no restriction (an empty optional list is returned as
// std::nullopt); anything else in the text makes it unreadable (the error is set).
struct Ciudades {
    std::optional<QList<long long>> ids;  // nullopt: every city
    bool legible = true;
};
Ciudades CiudadesPermitidas(const QString& ajuste);

// The search of the filter bar. `texto` is compared from its start; a "%" in it matches any run of
// characters; "*" finds every third party. The user's allowed cities and the active-only switch
// restrict the result.
Consulta ConsultaBusqueda(CampoTercero campo, const QString& texto, const Ciudades& ciudades, bool soloActivos);

// The type filter: third parties having every one of the given role columns set to "S" ("CLIENTE",
// "PROVEED"...), ordered by the order fields.
Consulta ConsultaTipo(const QStringList& columnas, const QString& camposOrden);

// A full name split into its parts: words are separated by single spaces (two spaces make an empty
// word); with surnames first the first words are the surnames.
struct PartesNombre {
    QString nombre1, nombre2, apellido1, apellido2;
};
PartesNombre DividirNombre(const QString& nombre, bool apellidosPrimero);
int ConTar(const QString& texto, const QString& caracter);

// Everything the detail view shows of one third party beside its bound fields: the extension and
// marketing rows and the code and name of every coded field, read by one statement. Keys are
// "X.<column>" for the extension row, "M.<column>" for the marketing row and "<ALIAS>.CODIGO" /
// "<ALIAS>.NOMBRE" for the coded fields; "X.EXISTE" / "M.EXISTE" tell whether those rows exist.
QHash<QString, QVariant> LeerTercero(long long terid);
// The statement LeerTercero runs (the benchmark times it alone).
QString SentenciaTercero();

// The same read with its statement prepared once, for a window that reads on every move. It holds
// a statement of the company connection: make it after the connection opens, drop it before it closes.
class LectorTercero {
public:
    explicit LectorTercero(db::Database& bd);
    ~LectorTercero();
    LectorTercero(const LectorTercero&) = delete;
    LectorTercero& operator=(const LectorTercero&) = delete;
    QHash<QString, QVariant> Leer(long long terid);
    // The same read kept as a row: false when the third party does not exist. Values by position
    // (Indice of a key, -1 when the statement has no such column).
    bool LeerFila(long long terid);
    int Indice(const QString& clave) const { return int(claves_.indexOf(clave)); }
    const QVariant& Valor(int indice) const;
    // LeerFila converts only these columns (by key); all of them until this is called.
    void SoloColumnas(const QStringList& claves);

private:
    std::vector<int> usados_;
    QStringList claves_;
    QVector<QVariant> fila_;
    std::unique_ptr<db::Query> q_;
};

} // namespace terceros
