#include "app/ui/U_ActBaseCR.h"

#include "services/U_DatosC.h"
#include "services/U_GlobalC.h"

#include "db/Query.h"
#include "dialogs/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace app {

bool& EmpresaAnteriorConectada()
{
    static bool conectada = false;
    return conectada;
}

QString RutaEmpresaAnterior(const QString& servidor, const QString& archivo)
{
    const QString s = servidor.trimmed();
    return s.isEmpty() ? archivo.trimmed() : s + QLatin1Char(':') + archivo.trimmed();
}

TactbaseCR::TactbaseCR(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TactbaseCR"));
    setWindowTitle(QStringLiteral("Actualizar Valor Base Documentos de Crédito"));
    auto* grupo = new QGroupBox(QStringLiteral(" Seleccione la empresa para Facturación del Año anterior"), this);
    GrdEmpresas = new QTableWidget(0, 5, grupo);
    GrdEmpresas->setObjectName(QStringLiteral("GrdEmpresas"));
    GrdEmpresas->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nombre"), QStringLiteral("Año Fiscal"),
                                            QStringLiteral("ARCHIVO"), QStringLiteral("RUTALOGO")});
    GrdEmpresas->setColumnHidden(3, true);
    GrdEmpresas->setColumnHidden(4, true);
    GrdEmpresas->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdEmpresas->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdEmpresas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdEmpresas->horizontalHeader()->setStretchLastSection(true);
    auto* lg = new QVBoxLayout(grupo);
    lg->addWidget(GrdEmpresas);
    btnTrasladar = new QPushButton(QStringLiteral("Actualizar"), this);
    btnTrasladar->setObjectName(QStringLiteral("btnTrasladar"));
    btnTrasladar->setDefault(true);
    btnCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(btnTrasladar);
    botones->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(grupo);
    l->addLayout(botones);
    connect(btnTrasladar, &QPushButton::clicked, this, [this] { btnTrasladarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    resize(520, 320);
}

void TactbaseCR::Cargar()
{
    GrdEmpresas->setRowCount(0);
    db::Query q(&DatosC().BDAdmin);
    q.setSql(QStringLiteral("SELECT CODIGO, NOMBRE, ANOFIS, ARCHIVO, RUTALOGO FROM EMPRESAS "
                            "WHERE CAST(ANOFIS AS INTEGER) < :ANO ORDER BY CODIGO"));
    q.setParam(QStringLiteral("ANO"), GlobalC().AnoFiscal);
    for (q.open(); !q.eof(); q.next()) {
        const int fila = GrdEmpresas->rowCount();
        GrdEmpresas->insertRow(fila);
        for (int c = 0; c < 5; ++c)
            GrdEmpresas->setItem(fila, c, new QTableWidgetItem(q.field(c).asString().trimmed()));
    }
    q.close();
    if (GrdEmpresas->rowCount() > 0)
        GrdEmpresas->selectRow(0);
}

void TactbaseCR::showEvent(QShowEvent* e)
{
    Cargar();
    GrdEmpresas->setFocus();
    QDialog::showEvent(e);
}

void TactbaseCR::btnTrasladarClick()
{
    GlobalC().GrabarLogAudi(QStringLiteral("967"), QStringLiteral("Actualizando base de documentos credito"));
    const int fila = GrdEmpresas->currentRow();
    const QString archivo = fila >= 0 && GrdEmpresas->item(fila, 3) ? GrdEmpresas->item(fila, 3)->text() : QString();
    const QString servidor = fila >= 0 && GrdEmpresas->item(fila, 4) ? GrdEmpresas->item(fila, 4)->text() : QString();
    db::Database& anterior = DatosC().BDAnterior;
    try {
        if (archivo.isEmpty())
            throw std::runtime_error("sin empresa");
        anterior.close();
        db::ConnectionParams p = DatosC().BDActual.params();
        p.database = RutaEmpresaAnterior(servidor, archivo);
        anterior.open(p);
        EmpresaAnteriorConectada() = true;
        accept();
    } catch (const std::exception&) {
        dialogs::current().warning(QStringLiteral("Base de Datos: ") + archivo + QStringLiteral(" NO EXISTE!!!"));
        GrdEmpresas->setFocus();
        EmpresaAnteriorConectada() = false;
    }
}

void TactbaseCR::btnCancelarClick()
{
    EmpresaAnteriorConectada() = false;
    reject();
}

} // namespace app
