#pragma once

#include "script/Interpreter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace db { class DataSet; }

// The DBF table of the event scripts: one dBASE III table at a time, opened from a folder and a
// file name, walked, and written record by record for other systems.
namespace services {

// A dBASE III file in memory: fields, records (each with its deletion flag) and the write-back.
class TablaDbf {
public:
    struct Campo {
        QString nombre;
        char tipo = 'C';
        int largo = 0;
        int decimales = 0;
        int desplazamiento = 0;  // within the record, after the deletion flag
    };

    // Throws ScriptError (EInOutError) when the file is missing or not a DBF table.
    void abrir(const QString& ruta);
    void cerrar();
    bool abierta() const { return !ruta_.isEmpty(); }
    bool eof() const { return cursor_ >= static_cast<int>(registros_.size()); }
    void primero() { cursor_ = 0; }
    void siguiente();
    // A new empty record (appended, as dBASE tables grow) that becomes the current one, in edit.
    void insertar();
    void asignar(const QString& campo, const QString& valor);
    // Writes the whole table back to its file.
    void grabar();
    const std::vector<Campo>& campos() const { return campos_; }
    int registros() const { return static_cast<int>(registros_.size()); }
    // The stored bytes of a field of a record, and whether the record is marked deleted.
    QByteArray crudo(int registro, int campo) const
    {
        return registros_[size_t(registro)].mid(1 + campos_[size_t(campo)].desplazamiento, campos_[size_t(campo)].largo);
    }
    bool borrado(int registro) const { return registros_[size_t(registro)].startsWith('*'); }
    int posicion() const { return cursor_; }
    // The current record's field as text (blanks trimmed, dates as dd/mm/yyyy); raises
    // EInOutError for a field the table lacks or when there is no current record.
    QString valor(const QString& campo) const;

private:
    QString ruta_;
    QByteArray cabecera_;  // header and field descriptors as read, terminator included
    std::vector<Campo> campos_;
    std::vector<QByteArray> registros_;
    int largoRegistro_ = 0;
    int cursor_ = 0;
    bool editando_ = false;
};

// A SELECT over the DBF tables of a folder: the tables the statement names are loaded into an
// in-memory SQLite database and the statement runs there; the rows are kept in memory.
class ConsultaDbf {
public:
    ConsultaDbf();
    ~ConsultaDbf();
    // Throws ScriptError when the folder, a table or the statement is refused.
    void abrir(const QString& select, const QString& carpeta);
    void cerrar();
    bool abierta() const;
    db::DataSet& datos();
    // The statement and folder of the last open (the query's SQL and database name).
    QStringList sql;
    QString carpeta;

private:
    std::unique_ptr<db::DataSet> datos_;
};
// The DBF query of the scripts (one per process, as the report functions share it), and its
// functions KVR_BD_SQLDBF ... KVR_BD_CampoDBF.
ConsultaDbf& ConsultaDbfScript();
void RegistrarConsultaDbf(script::Interpreter& in);

class DbfScript {
public:
    void registrar(script::Interpreter& in);
    script::Value ejecutar(const QString& nombre, std::vector<script::Value>& args);

    // The table component: its table name and database (folder), and opening it from them.
    TablaDbf& tabla() { return tabla_; }
    QString nombreTabla, carpetaTabla;
    void abrirTabla();

private:
    TablaDbf tabla_;
};

} // namespace services
