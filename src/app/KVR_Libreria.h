#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class DataField;
class DataSet;
class Field;
class Query;
}

namespace app {

// The shared routine library. It keeps no state of its own beyond the few services it reaches
// through the hooks below, which start-up wires to the connection module, the settings store and
// the screen; tests wire their own.
class TLib {
public:
    struct Hooks {
        // Settings store (table VARIOS); read on every call, so a change takes effect at once.
        std::function<QString(const QString& key)> leerVariable;
        // The logged-in user's name, for the user's work folder.
        std::function<QString()> usuario;
        // The save dialog "Guardar Como": the chosen path, or nothing when cancelled.
        std::function<std::optional<QString>(const QString& title, const QString& extension)> guardarComo;
        // Opens a program or a document through the desktop; true when it started.
        std::function<bool(const QString& file, const QStringList& args, const QString& folder)> lanzar;
    };
    void setHooks(Hooks hooks);
    const Hooks& hooks() const { return hooks_; }
    // The shared query of the connection module that the server routines use.
    void setQConsulTemp(db::Query* query) { consulTemp_ = query; }
    db::Query* QConsulTemp() const { return consulTemp_; }

    // --- dataset reset and server queries
    static void LimpiarConsulta(db::Query& query);
    static void LimpiarConsulta(db::DataSet& dataSet);
    static QByteArray BlobATexto(const db::DataField& field);
    static QByteArray BlobATexto(const db::Field& field);
    QDate FechaServidor();
    QString HoraServidor();
    bool ExisteCampo(const QString& tabla, const QString& campo);

    // --- files and programs
    static bool ArchivoEnUso(const QString& archivo);
    // Returns more than 32 when the program or document was opened (the shell's convention).
    int EjecutarPrograma(const QString& archivo, const QString& parametros = QString(),
                         const QString& carpeta = QString(), int modo = 1);

    // --- texts (positions are 1-based)
    static QString Izquierda(const QString& texto, int n);
    static QString Derecha(const QString& texto, int n);
    static QString RellenarIzquierda(const QString& texto, QChar c, int ancho);
    static QString RellenarDerecha(const QString& texto, QChar c, int ancho);
    static QString CerosIzquierda(long long numero, int ancho);
    static QString Elemento(const QString& texto, int n, QChar separador);
    static int ContarCaracter(QChar c, const QString& texto);
    static int PosicionCaracter(QChar c, const QString& texto, int n);
    static int UltimaPosicionCaracter(QChar c, const QString& texto);
    static QString ContarElementosLista(const QString& lista, int n);
    static bool SinLetras(const QString& texto);
    static QString QuitarCerosIzquierda(const QString& texto);
    static QString LimpiarTexto(const QString& texto);
    static QString ExtraerPeso(const QString& texto);

    // --- numbers
    static double Redondear(const QString& decimales, double valor);
    static QString FormatoNumero(const QString& mascara, double valor);  // the mask applied, no alignment
    static QString FormatoDerecha(const QString& mascara, double valor);
    static QString FormatoIzquierda(const QString& mascara, double valor);
    static QString MascaraDecimales(const QString& decimales, bool conDecimales);
    static double ValorPresente(double valor, double tasa, const QDate& fecha1, const QDate& fecha2);
    static QString LetraColumna(int columna);

    // --- dates
    static QString FechaTexto(const QDate& fecha);
    static QString ArmarFecha(int primero, int segundo, int anio);
    static int DiaFecha(const QDate& fecha) { return fecha.day(); }
    static int MesFecha(const QDate& fecha) { return fecha.month(); }
    static int AnioFecha(const QDate& fecha) { return fecha.year(); }
    static int DiasMes(int mes);
    static QDate UltimoDiaMes(int mes, int anio);
    static QDate PrimerDiaMes(int mes, int anio);
    static int MesesEntre(const QDate& fecha1, const QDate& fecha2);
    static QString NombrePeriodo(int periodo);
    static QString NombreDia(const QDate& fecha);
    static QString FechaLetras(const QDate& fecha);
    static QString FechaLarga(const QDate& fecha);
    static QString FechaMesAbreviado(const QDate& fecha);
    static QString FechaEstilo(const QString& estilo, const QString& espacios, const QDate& fecha);
    static QString Hora12(const QString& hora);

    // --- amounts in words
    // A negative amount reads as its absolute value after "MENOS "; from 10^12 the words go on with
    // "BILLON"/"BILLONES"; from 10^18 there are no words.
    QString ValorLetras(double valor);
    static QString ValorLetrasMoneda(const QString& moneda, double valor);
    static QString cientos(int numero);

    // --- spreadsheet export of a dataset (headings, records; see sheet/DataSetExport.h)
    void ExportarExcel(db::DataSet& dataSet);
    void ExportarExcelTitulo(db::DataSet& dataSet, const QString& titulo, const QString& archivo = QString());
    void ExportarExcelSinPrimerCampo(db::DataSet& dataSet, const QString& titulo);

    // The user's work folder: setting "GRUTAUSU" followed by the user's name, else the home folder.
    QString CarpetaUsuario() const;
    // Where the workbooks of the spreadsheet program path are written before they are opened.
    QString LibroTemporal() const;

    // A setting through the settings hook (empty without one).
    QString LeerVariable(const QString& key) const { return leer(key); }

private:
    QString leer(const QString& key) const;
    db::Query& consulta();
    void exportar(db::DataSet& dataSet, const QString& titulo, const QString& archivo, bool conTitulo,
                  bool sinPrimerCampo);

    Hooks hooks_;
    db::Query* consulTemp_ = nullptr;
};

// The single instance, created on first use and kept for the life of the process.
TLib& Lib();

} // namespace app
