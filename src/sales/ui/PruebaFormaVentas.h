#pragma once

// The sales invoice form over the sales fixture: an administrator in branch 1, the form opened the way
// a user opens it, and the data sets the form leaves open closed again after each test.
#include "sales/ui/U_Ventas.h"

#include "sales/PruebaVentas.h"
#include "sales/U_DatosF.h"

#include "db/Error.h"
#include "support/QtHarness.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>

#include <functional>
#include <initializer_list>
#include <memory>

class PruebaFormaVentas : public PruebaVentas {
protected:
    void TearDown() override
    {
        cerrarForma();
        PruebaVentas::TearDown();
    }

    // An administrator of branch 1 working in `periodo`.
    void sesion(const QString& periodo)
    {
        testsupport::qtApp();
        TGlobalC& g = GlobalC();
        g.UsuarioAdministrador = true;
        g.SucursalActual = 1;
        g.PeriodoActual = periodo;
    }
    // The same session in this month of this year; `hoy` is today.
    void sesionDeHoy()
    {
        hoy = QDate::currentDate();
        sesion(QStringLiteral("%1").arg(hoy.month(), 2, 10, QLatin1Char('0')));
        GlobalC().AnoFiscal = hoy.year();
    }
    // The operation codes the postings ask for, each added when missing.
    void operaciones(std::initializer_list<const char*> codigos)
    {
        for (const char* op : codigos)
            if (uno(QStringLiteral("SELECT COUNT(*) FROM OPERACION WHERE CODIGO = ?"), {QLatin1String(op)}).toInt() == 0)
                exec(QStringLiteral("INSERT INTO OPERACION (CODIGO, DESCRIPCION) VALUES (?, 'Operacion')"), {QLatin1String(op)});
    }

    // Shows the form; `fecha` stands for today when given.
    void abrirForma(std::function<QDate()> fecha = {})
    {
        form = std::make_unique<sales::TVentas>();
        if (fecha)
            form->Hoy = std::move(fecha);
        // The search notice shows once per user.
        testsupport::onNextModal([](QWidget* w) { w->close(); });
        form->show();
        QApplication::setActiveWindow(form.get());
        testsupport::processEvents();
    }
    // Lists the invoices of every period.
    void listarTodas()
    {
        form->cboxPeriodo()->setCurrentIndex(0);
        form->cboxPeriodoClick();
        form->EdBuscar()->setText(QStringLiteral("*"));
        form->bbtnBuscarClick();
    }
    // The form open on the detail view of the invoice.
    void abrirEnDetalle(int kardexid)
    {
        abrirForma();
        listarTodas();
        ASSERT_TRUE(DatosF().TVentas.locate(QStringLiteral("KARDEXID"), kardexid));
        if (form->vistaGrid())
            form->btnListaClick();
    }
    // Presses F2 on the invoice, opening the form on 9 March 2026 the first time; the dialogs shown stay
    // to be read.
    void presionarF2(int kardexid)
    {
        if (!form) {
            abrirForma([] { return QDate(2026, 3, 9); });
            listarTodas();
        }
        db::DataSet& v = DatosF().TVentas;
        v.refresh();
        EXPECT_TRUE(v.locate(QStringLiteral("KARDEXID"), kardexid));
        dialogs().clear();
        try {
            form->FormKeyDown(Qt::Key_F2, Qt::NoModifier);
        } catch (const db::Abort&) {
        }
        // the being-posted mark never outlives the action
        EXPECT_TRUE(uno(QStringLiteral("SELECT ASENTANDO FROM KARDEX WHERE KARDEXID = ?"), {kardexid}).toString().isEmpty());
    }

    void cerrarForma()
    {
        form.reset();
        if (hasDatosF())
            for (db::DataSet* ds : {&DatosF().TDVentas, &DatosF().TDVentasFP, &DatosF().TDVentasDto, &DatosF().TVentas})
                ds->close();
    }

    QDate hoy;
    std::unique_ptr<sales::TVentas> form;
};

// Posting from the form: customer "800" and item "ART1" with ten units in stock in warehouse "B1", bought
// at 1000 each on 1 March 2026.
class PruebaAsentarVentas : public PruebaFormaVentas {
protected:
    void clienteYExistencias()
    {
        cliente = testsupport::insertar(QStringLiteral("TERCEROS"), QStringLiteral("TERID"),
                                        {QStringLiteral("NIT"), QStringLiteral("NOMBRE"), QStringLiteral("INACTIVO")},
                                        {QStringLiteral("800"), QStringLiteral("CLIENTE"), QStringLiteral("N")})
                      .toInt();
        b1 = bodega(QStringLiteral("B1"));
        art = articulo(QStringLiteral("ART1"));
        const int fc = documento(QStringLiteral("FC"), QStringLiteral("900"), QDate(2026, 3, 1), false);
        const int l = linea(fc, art, b1, 10);
        exec(QStringLiteral("UPDATE DEKARDEX SET PRIORIDAD = NULL, PARCOSTO = 1000 WHERE DEKARDEXID = ?"), {l});
        EXPECT_EQ(f().AsentarKardex(QString::number(fc), true, false), TGlobalF::ResultadoKardex::Hecho);
    }

    int cliente = 0, b1 = 0, art = 0;
};
