#include "masters/datosi/U_DatosI_Rutas.h"

#include "masters/datosi/U_DatosI.h"
#include "services/U_DatosC_Patron.h"
#include "services/U_GlobalC.h"

#include "db/Error.h"
#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QDate>
#include <QStringList>
#include <algorithm>

namespace {

[[noreturn]] void rechazarRuta(const QString& forma, const QString& control, const QString& texto)
{
    dialogs::current().warning(texto);
    patron::enfocar(forma, control);
    throw db::Abort();
}

void enlazarRutas(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TRutas");
    patron::Descriptor d = TDatosI::DescriptorBase(forma);
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCampo1");
    d.confirmarEliminar = QStringLiteral("Eliminar Ruta");
    d.operacionEliminar = QStringLiteral("LE4");
    d.auditoriaEliminar = patron::texto(QStringLiteral("Borrar Ruta "), QStringLiteral("CODIGO"));
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Ruta: "));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        if (patron::textoForma(forma, QStringLiteral("EdCampo1")).trimmed().isEmpty())
            rechazarRuta(forma, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar un Código a la Ruta"));
        if (patron::textoForma(forma, QStringLiteral("EdNombre")).trimmed().isEmpty())
            rechazarRuta(forma, QStringLiteral("EdNombre"), QStringLiteral("Debe asignar un Nombre a la Ruta"));
        // The schedule lists are not bound: their positions are the stored numbers.
        const std::pair<const char*, const char*> listas[] = {
            {"CmbDiaSemana", "DIASEMANA"}, {"CmbMes", "MES"}, {"CmbFrecuencia", "FRECUENCIA"}};
        patron::FormaDuena* f = patron::forma(forma);
        for (const auto& [lista, columna] : listas)
            ds.field(QLatin1String(columna)).setValue(f ? std::max(0, f->ItemElegido(QLatin1String(lista))) : 0);
    };
    patron::Enlazar(ds, d);
}


// One value of a lookup by an exact column value; an empty value when no row matches.
QVariant buscarRuta(const QString& sql, const QVariant& valor)
{
    db::Query q(&DatosC().BDActual);
    q.setSql(sql);
    q.setParam(QStringLiteral("V"), valor);
    q.open();
    return q.eof() ? QVariant() : q.field(0).value();
}

QString diaSemanaRuta(int dia)
{
    static const char* const dias[] = {"LUNES", "MARTES", "MIERCOLES", "JUEVES", "VIERNES", "SABADO", "DOMINGO"};
    return dia >= 1 && dia <= 7 ? QLatin1String(dias[dia - 1]) : QString();
}

// The zone codes of a programme's list, each ended by a comma there; a last code without its comma counts too.
QStringList zonasDeLista(const QString& zonas)
{
    QStringList codigos;
    for (const QString& c : zonas.split(QLatin1Char(',')))
        if (!c.trimmed().isEmpty())
            codigos << c.trimmed();
    return codigos;
}

} // namespace

// True when another programme of that date (of that user only, when an edit changed the user) holds
// one of the zones. Whole codes are compared, and the programme being edited is no candidate.
bool ChoqueProgramacionRuta(const QDate& fecha, const QString& zonas, const QVariant& usuario, const QVariant& editada,
                            bool cambioUsuario)
{
    for (const QString& codigo : zonasDeLista(zonas)) {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM USURUTA WHERE CAST(FECHA AS DATE) = :F "
                                     "AND POSITION(:Z IN ',' || ZONAS) > 0");
        if (editada.isValid() && !editada.isNull())
            sql += QStringLiteral(" AND USURUTAID <> :ID");
        if (cambioUsuario)
            sql += QStringLiteral(" AND USUID = :U");
        db::Query q(&DatosC().BDActual);
        q.setSql(sql);
        q.setParam(QStringLiteral("F"), fecha);
        q.setParam(QStringLiteral("Z"), QLatin1Char(',') + codigo + QLatin1Char(','));
        if (editada.isValid() && !editada.isNull())
            q.setParam(QStringLiteral("ID"), editada);
        if (cambioUsuario)
            q.setParam(QStringLiteral("U"), usuario);
        q.open();
        if (!q.eof() && q.field(0).asInt64() > 0)
            return true;
    }
    return false;
}

namespace {

void enlazarUsuRuta(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TUsuRuta");
    patron::Descriptor d = TDatosI::DescriptorBase(forma);
    d.forma = forma;
    d.controlCodigo = QStringLiteral("edtUsuario");
    d.confirmarEliminar = QStringLiteral("Eliminar Programación de Ruta");
    d.operacionEliminar = QStringLiteral("HE4");
    d.auditoriaEliminar = [](db::DataSet& ds) {
        return QStringLiteral("Borrar Programación de Ruta ") + ds.field(QStringLiteral("NOMBRE")).asString().trimmed()
               + QLatin1Char(' ') + ds.field(QStringLiteral("FECHA")).asDateTime().date().toString(QStringLiteral("dd/MM/yyyy"))
               + QLatin1Char(' ') + ds.field(QStringLiteral("ZONAS")).asString();
    };
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Programacion de Ruta: "));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        const QString usuario = patron::textoForma(forma, QStringLiteral("edtUsuario")).trimmed();
        if (usuario.isEmpty())
            rechazarRuta(forma, QStringLiteral("edtUsuario"), QStringLiteral("Debe asignar un Usuario"));
        const QString zonas = ds.field(QStringLiteral("ZONAS")).asString().trimmed();
        if (zonas.isEmpty())
            rechazarRuta(forma, QStringLiteral("EdCampo1"), QStringLiteral("Debe asignar zonas"));
        const QString textoFecha = patron::textoForma(forma, QStringLiteral("edfecha")).trimmed();
        const QDate fecha = QDate::fromString(textoFecha, QStringLiteral("dd/MM/yyyy"));
        if (!fecha.isValid())
            rechazarRuta(forma, QStringLiteral("edfecha"), QStringLiteral("Debe asignar una fecha"));
        const QVariant usuid = buscarRuta(QStringLiteral("SELECT USUID FROM USUARIOS WHERE NOMBRE = :V"), usuario);
        if (!usuid.isValid() || usuid.isNull())
            rechazarRuta(forma, QStringLiteral("edtUsuario"), QStringLiteral("El Usuario ") + usuario + QStringLiteral(" no Existe!!"));
        const bool editando = ds.state() == db::DataSetState::Edit;
        const db::DataField& guardado = ds.field(QStringLiteral("USUID"));
        const bool cambio = editando && (guardado.isNull() || guardado.asInt64() != usuid.toLongLong());
        if (ChoqueProgramacionRuta(fecha, zonas, usuid, editando ? ds.field(QStringLiteral("USURUTAID")).value() : QVariant(),
                                   cambio))
            rechazarRuta(forma, QString(), QStringLiteral("Ya existen Zonas con Programación de ruta para la fecha."));
        ds.field(QStringLiteral("USUID")).setValue(usuid);
        ds.field(QStringLiteral("FECHA")).setValue(QDateTime(fecha, QTime(0, 0)));
        patron::FormaDuena* f = patron::forma(forma);
        ds.field(QStringLiteral("PRO_ON_OFF"))
            .setValue(f && f->Marcado(QStringLiteral("ChkProgramacion")) ? QStringLiteral("S") : QStringLiteral("N"));
    };
    patron::Enlazar(ds, d);
    ds.afterPost = [forma, previo = ds.afterPost](db::DataSet& ds) {
        if (previo)
            previo(ds);
        ds.refresh();
        patron::actualizarForma(forma, QStringLiteral("Act_UsuRutaLookup"));
    };
    ds.onCalcFields = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("USURUTAID")).isNull() || ds.field(QStringLiteral("USUID")).isNull())
            return;
        ds.field(QStringLiteral("NOMBRE"))
            .setValue(buscarRuta(QStringLiteral("SELECT NOMBRE FROM USUARIOS WHERE USUID = :V"),
                                 ds.field(QStringLiteral("USUID")).value()).toString());
    };
}

void enlazarZonaVenDia(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TZonaVenDia");
    patron::Descriptor d = TDatosI::DescriptorBase(QStringLiteral("TZonavendia"));
    d.forma = forma;
    d.controlCodigo = QStringLiteral("EdCodZon");
    const auto texto = [](const QString& prefijo) {
        return [prefijo](db::DataSet& ds) {
            return prefijo + ds.field(QStringLiteral("codzona")).asString().trimmed() + QStringLiteral(", vendedor :")
                   + ds.field(QStringLiteral("codvendedor")).asString().trimmed() + QStringLiteral(" y dia :")
                   + ds.field(QStringLiteral("nomdia")).asString();
        };
    };
    d.trasInsertar = [texto](db::DataSet& ds) { GlobalC().GrabarLogAudi(QStringLiteral("981"), texto(QStringLiteral("Insertar Zona :"))(ds)); };
    d.confirmarEliminar = QStringLiteral("Eliminar Ruta");
    d.operacionEliminar = QStringLiteral("984");
    d.auditoriaEliminar = texto(QStringLiteral("Borrar Zona :"));
    d.rechazoEliminar = patron::fijo(QStringLiteral("Ocurrió la siguiente advertencia al eliminar la Zona, Vendedor y Dia: "));
    d.verificarGrabar = [forma](db::DataSet& ds) {
        const QString zona = patron::textoForma(forma, QStringLiteral("EdCodZon")).trimmed();
        if (zona.isEmpty())
            rechazarRuta(forma, QStringLiteral("EdCodZon"), QStringLiteral("Debe asignar una zona"));
        const QVariant zonaid = buscarRuta(QStringLiteral("SELECT ZONAID FROM ZONAS WHERE CODIGO = :V"), zona);
        if (!zonaid.isValid() || zonaid.isNull())
            rechazarRuta(forma, QStringLiteral("EdCodZon"), QStringLiteral("Debe asignar una zona valida"));
        const QString nit = patron::textoForma(forma, QStringLiteral("EdCodVen")).trimmed();
        if (nit.isEmpty())
            rechazarRuta(forma, QStringLiteral("EdCodVen"), QStringLiteral("Debe asignar un vendedor"));
        const QVariant terid = buscarRuta(QStringLiteral("SELECT TERID FROM TERCEROS WHERE NIT = :V"), nit);
        if (!terid.isValid() || terid.isNull())
            rechazarRuta(forma, QStringLiteral("EdCodVen"), QStringLiteral("Debe asignar un Vendedor valido"));
        patron::FormaDuena* f = patron::forma(forma);
        const int dia = f ? f->ItemElegido(QStringLiteral("CmbDiaSemana")) : -1;
        if (dia <= 0)
            rechazarRuta(forma, QStringLiteral("CmbDiaSemana"), QStringLiteral("Debe Seleccionar un dia de la semana"));
        ds.field(QStringLiteral("ZONAID")).setValue(zonaid);
        ds.field(QStringLiteral("VENDEDORID")).setValue(terid);
        ds.field(QStringLiteral("DIASEMANA")).setValue(dia);
    };
    patron::Enlazar(ds, d);
    ds.onCalcFields = [](db::DataSet& ds) {
        if (!ds.field(QStringLiteral("ZONAID")).isNull()) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT CODIGO, NOMBRE FROM ZONAS WHERE ZONAID = :V"));
            q.setParam(QStringLiteral("V"), ds.field(QStringLiteral("ZONAID")).value());
            q.open();
            if (!q.eof()) {
                ds.field(QStringLiteral("codzona")).setValue(q.field(0).asString().trimmed());
                ds.field(QStringLiteral("nomzona")).setValue(q.field(1).asString().trimmed());
            }
        }
        if (!ds.field(QStringLiteral("VENDEDORID")).isNull()) {
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("SELECT NIT, NOMBRE FROM TERCEROS WHERE TERID = :V"));
            q.setParam(QStringLiteral("V"), ds.field(QStringLiteral("VENDEDORID")).value());
            q.open();
            if (!q.eof()) {
                ds.field(QStringLiteral("codvendedor")).setValue(q.field(0).asString().trimmed());
                ds.field(QStringLiteral("nomvendedor")).setValue(q.field(1).asString().trimmed());
            }
        }
        ds.field(QStringLiteral("nomdia")).setValue(diaSemanaRuta(ds.field(QStringLiteral("DIASEMANA")).asInteger()));
    };
}

QString nitTercero(const QVariant& terid)
{
    return buscarRuta(QStringLiteral("SELECT NIT FROM TERCEROS WHERE TERID = :V"), terid).toString().trimmed();
}

void enlazarCliVend(db::DataSet& ds)
{
    const QString forma = QStringLiteral("TClienteVend");
    ds.beforePost = [forma](db::DataSet& ds) {
        const QString nit = patron::textoForma(forma, QStringLiteral("EdVendedor")).trimmed();
        if (nit.isEmpty())
            rechazarRuta(forma, QStringLiteral("EdVendedor"), QStringLiteral("Debe asignar Vendedor!!"));
        db::Query t(&DatosC().BDActual);
        t.setSql(QStringLiteral("SELECT TERID, VENDED FROM TERCEROS WHERE NIT = :V"));
        t.setParam(QStringLiteral("V"), nit);
        t.open();
        if (t.eof())
            rechazarRuta(forma, QStringLiteral("EdVendedor"), QStringLiteral("Vendedor ") + nit + QStringLiteral(" no existe"));
        const QVariant vendedor = t.field(0).value();
        const bool esVendedor = t.field(1).asString().trimmed() == QLatin1String("S");
        t.close();
        const QVariant anterior = ds.field(QStringLiteral("VENDEDORID")).value();
        const QVariant cliente = ds.field(QStringLiteral("CLIENTEID")).value();
        if (!esVendedor)
            rechazarRuta(forma, QStringLiteral("EdVendedor"), QStringLiteral("Tercero ") + nit + QStringLiteral(" no es tipo Vendedor!!"));
        db::Query par(&DatosC().BDActual);
        par.setSql(QStringLiteral("SELECT COUNT(*) FROM CLIVEND WHERE CLIENTEID = :C AND VENDEDORID = :V"));
        par.setParam(QStringLiteral("C"), cliente);
        par.setParam(QStringLiteral("V"), vendedor);
        par.open();
        if (par.field(0).asInt64() > 0)
            rechazarRuta(forma, QStringLiteral("EdVendedor"), QStringLiteral("Vendedor ") + nit + QStringLiteral(" ya esta Registrado!! "));
        par.close();
        const bool insertando = ds.state() == db::DataSetState::Insert;
        // One statement in a transaction of its own; the change log is never used.
        try {
            db::TransactionGuard tx(DatosC().BDActual, GlobalC().TD1);
            db::Query q(&DatosC().BDActual);
            if (insertando) {
                q.setSql(QStringLiteral("INSERT INTO CLIVEND (CLIENTEID, VENDEDORID) VALUES (:C, :V)"));
            } else {
                q.setSql(QStringLiteral("UPDATE CLIVEND SET VENDEDORID = :V WHERE CLIENTEID = :C AND VENDEDORID = :A"));
                q.setParam(QStringLiteral("A"), anterior);
            }
            q.setParam(QStringLiteral("C"), cliente);
            q.setParam(QStringLiteral("V"), vendedor);
            q.execute();
            tx.commit();
        } catch (const db::Error& e) {
            if (e.isDuplicateKey())
                dialogs::current().error(QStringLiteral("Advertencia al Insertar.  Registro ya Existente."));
            else
                dialogs::current().error(
                    QStringLiteral("Advertencia al Insertar. No se pudo Insertar Registro por Validación Interna de Base de Datos.")
                    + e.message());
            throw db::Abort();
        }
        const QString nitCliente = nitTercero(cliente);
        GlobalC().GrabarLogAudi(QString(), (insertando ? QStringLiteral("Inserta Vendedor ") : QStringLiteral("Se edito Vendedor "))
                                               + nit + QStringLiteral(" del tercero ") + nitCliente);
        ds.cancel();
        ds.close();
        ds.clearParams();
        ds.setCommandText(QStringLiteral("SELECT * FROM CLIVEND WHERE CLIENTEID = :C AND VENDEDORID = :V"));
        ds.setParam(QStringLiteral("C"), cliente);
        ds.setParam(QStringLiteral("V"), vendedor);
        ds.open();
        patron::actualizarForma(forma, QStringLiteral("actualizaLoockup"));
        throw db::Abort();
    };
    ds.beforeDelete = [forma](db::DataSet& ds) {
        if (!dialogs::current().confirm(QStringLiteral("Esta seguro de Eliminar el Vendedor"))) {
            patron::enfocar(forma);
            throw db::Abort();
        }
        const QVariant cliente = ds.field(QStringLiteral("CLIENTEID")).value();
        const QVariant vendedor = ds.field(QStringLiteral("VENDEDORID")).value();
        const QString auditoria = QStringLiteral("Eliminaron Vendedor con Codigo ") + nitTercero(vendedor)
                                  + QStringLiteral(" del Tercero ") + nitTercero(cliente) + QStringLiteral(")");
        try {
            db::TransactionGuard tx(DatosC().BDActual, GlobalC().TD1);
            db::Query q(&DatosC().BDActual);
            q.setSql(QStringLiteral("DELETE FROM CLIVEND WHERE CLIENTEID = :C AND VENDEDORID = :V"));
            q.setParam(QStringLiteral("C"), cliente);
            q.setParam(QStringLiteral("V"), vendedor);
            q.execute();
            GlobalC().GrabarLogAudi(QString(), auditoria);
            tx.commit();
        } catch (const db::Error& e) {
            ds.cancelUpdates();
            dialogs::current().warning(QStringLiteral("Ocurrió la siguiente advertencia al eliminar el Vendedor: ") + e.message());
        }
        ds.refresh();
        patron::enfocar(forma);
        throw db::Abort();
    };
    ds.onCalcFields = [](db::DataSet& ds) {
        if (ds.field(QStringLiteral("VENDEDORID")).isNull())
            return;
        db::Query q(&DatosC().BDActual);
        q.setSql(QStringLiteral("SELECT NIT, NOMBRE FROM TERCEROS WHERE TERID = :V"));
        q.setParam(QStringLiteral("V"), ds.field(QStringLiteral("VENDEDORID")).value());
        q.open();
        if (!q.eof()) {
            ds.field(QStringLiteral("codvendedor")).setValue(q.field(0).asString().trimmed());
            ds.field(QStringLiteral("nomvendedor")).setValue(q.field(1).asString().trimmed());
        }
    };
}

} // namespace

void enlazarDatosIRutas(TDatosI& datos)
{
    enlazarRutas(datos.TRutas);
    enlazarUsuRuta(datos.TUsuRuta);
    enlazarZonaVenDia(datos.TZonavendia);
    enlazarCliVend(datos.TCliVend);
}
