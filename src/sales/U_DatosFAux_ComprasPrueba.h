#pragma once

// Shared by the tests of the purchase and purchase return rules: a supplier, items, warehouses, a
// VAT type of 19%, and the purchase and return datasets opened under their forms' stand-ins.
#include "sales/U_DatosF_PruebaComun.h"

#include "sales/U_DatosFAux_Compras.h"
#include "sales/U_DialogosVentas.h"

#include "db/Error.h"

#include <functional>

class PruebaCompras : public PruebaDatosF {
protected:
    void SetUp() override
    {
        PruebaDatosF::SetUp();
        GlobalC().AnoFiscal = 2024;
        GlobalC().PeriodoActual = QStringLiteral("03");
        GlobalC().PrefijosPermitidos.clear();
        TDatosFAuxInv::dialogosCompras() = {};
        TDatosFAuxInv::OrigenFacturaCompra().clear();
        DatosF().TallaColorBarra.clear();
        for (const char* clave : {"GPRECIOSLOTE", "GPRECIOSXLOTES", "GLOTETALLACOLOR", "GTASACONVMON", "GAREAADMMULNIVEL",
                                  "GACTPRECVTA", "GINSAUTOART", "GMANCEN", "GMANAREA", "GINVINTTESO"})
            cargar(clave, QString());
        bd().execute(QStringLiteral("UPDATE OR INSERT INTO PREFIJO (CODPREFIJO) VALUES ('01') MATCHING (CODPREFIJO)"));
        bd().execute(QStringLiteral("UPDATE OR INSERT INTO TIPOIVA (CODIGO, PORCIVA) VALUES ('19', 19) MATCHING (CODIGO)"));
        iva19 = testsupport::valor(QStringLiteral("SELECT TIPOIVAID FROM TIPOIVA WHERE CODIGO = '19'")).toString();
        grupo = grupoDe(QStringLiteral("01.01.91"));
        grupoServicio = grupoDe(QStringLiteral("00.01.91"));
        proveedor = tercero(QStringLiteral("811111111"));
        vendedor = tercero(QStringLiteral("822222222"));
        bodega1 = bodegaSucursal(QStringLiteral("B1"), 1);
    }
    void TearDown() override
    {
        TDatosFAuxInv::dialogosCompras() = {};
        TDatosFAuxInv::OrigenFacturaCompra().clear();
        sales::InstalarDialogosLotes(nullptr);
        if (hasDatosF()) {
            for (db::DataSet* ds : {&DatosF().TDDevCompras, &DatosF().TDevCompras})
                ds->close();
        }
        PruebaDatosF::TearDown();
    }

    static db::Database& bd() { return DatosC().BDActual; }
    static QString grupoDe(const QString& codigo)
    {
        bd().execute(QStringLiteral("UPDATE OR INSERT INTO GRUPMAT (CODIGO) VALUES (?) MATCHING (CODIGO)"), {codigo});
        return testsupport::valor(QStringLiteral("SELECT GRUPMATID FROM GRUPMAT WHERE CODIGO = :P0"), {codigo}).toString();
    }

    static QString tercero(const QString& nit)
    {
        return testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                     {QStringLiteral("NIT"), QStringLiteral("NOMBRE")}, {nit, QStringLiteral("TERCERO ") + nit});
    }
    static QString bodegaSucursal(const QString& codigo, const QVariant& sucid)
    {
        return testsupport::insertar(QStringLiteral("BODEGA"), QStringLiteral("BODID"),
                                     {QStringLiteral("CODIGO"), QStringLiteral("NOMBRE"), QStringLiteral("SUCID")},
                                     {codigo, QStringLiteral("BODEGA ") + codigo, sucid});
    }
    // An item of the ordinary group with VAT 19%, of that serial type; IVA as cost when asked.
    QString item(const QString& codigo, const QString& tipserial = QStringLiteral("N"), bool ivaMayor = false,
                 const QString& grupmat = QString())
    {
        return articulo(codigo,
                        {QStringLiteral("GRUPMATID"), QStringLiteral("TIPOIVAID"), QStringLiteral("TIPSERIAL"),
                         QStringLiteral("IVAMAYOR"), QStringLiteral("FACTOR")},
                        {grupmat.isEmpty() ? grupo : grupmat, iva19, tipserial, ivaMayor ? QStringLiteral("S") : QStringLiteral("N"), 1});
    }

    // A purchase-kind document of the branch with its supplier, dated 15/03/2024.
    QString doc(const QString& codcomp, const QString& numero, bool asentado, const QString& formaPago = QStringLiteral("CO"),
                const QString& prefijo = QStringLiteral("01"))
    {
        return documento(codcomp, prefijo, numero,
                         {QStringLiteral("CLIENTE"), QStringLiteral("VENDEDOR"), QStringLiteral("FORMAPAGO"),
                          QStringLiteral("FECASENTAD"), QStringLiteral("RETFTE"), QStringLiteral("RETIVA"),
                          QStringLiteral("RETICA"), QStringLiteral("RETCREE")},
                         {proveedor.toLongLong(), vendedor.toLongLong(), formaPago,
                          asentado ? QVariant(QDateTime(QDate(2024, 3, 15), QTime(0, 0))) : QVariant(), 0, 0, 0, 0});
    }
    static int contar(const QString& sql, const QVariantList& v = {}) { return testsupport::valor(sql, v).toInt(); }
    static int lineas(const QString& kardexid)
    {
        return contar(QStringLiteral("SELECT COUNT(*) FROM DEKARDEX WHERE KARDEXID = :P0"), {kardexid.toLongLong()});
    }
    static QVariant extension(const QString& dekardexid, const char* columna)
    {
        return testsupport::valor(QStringLiteral("SELECT ") + QString::fromLatin1(columna) +
                                      QStringLiteral(" FROM DEKARDEXSELF WHERE DEKARDEXID = :P0"),
                                  {dekardexid.toLongLong()});
    }

    // Posts the dataset; true when the post went through (a new line's rule always ends silently).
    static bool postear(db::DataSet& ds)
    {
        try {
            ds.post();
            return true;
        } catch (const db::Abort&) {
            return false;
        }
    }

    QString iva19, grupo, grupoServicio, proveedor, vendedor, bodega1;
};

// Scripted batch, serial and size-colour dialogs.
class LotesGuion : public sales::DialogosLotes {
public:
    QString codigo = QStringLiteral("N"), codBarra;  // the size-colour answer
    std::function<QString(const EntradaSerialesArt&)> seriales;
    std::function<SalidaLoteArt(const EntradaLoteArt&)> lotes;
    ResultadoLote Lote(const PedidoLote&) override { return {}; }
    ResultadoTallaColor TallaColor(const PedidoTallaColor&) override { return {codigo, codBarra}; }
    void Seriales(const QString&, const QString&, const QString&, const QString&) override {}
    SalidaLoteArt LotesArt(const EntradaLoteArt& e) override { return lotes ? lotes(e) : SalidaLoteArt{}; }
    SalidaSerialesArt SerialesArt(const EntradaSerialesArt& e) override
    {
        return {seriales ? seriales(e) : QString(), true};
    }
    static std::shared_ptr<LotesGuion> instalar()
    {
        auto d = std::make_shared<LotesGuion>();
        sales::InstalarDialogosLotes(d);
        return d;
    }
};
