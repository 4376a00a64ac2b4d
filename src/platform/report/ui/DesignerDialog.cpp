#include "report/ui/DesignerDialog.h"

#include "report/Render.h"

#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QVBoxLayout>

namespace report {

DesignerDialog::DesignerDialog(const QString& path, std::function<PreparedReport(const Template&)> run, QWidget* parent)
    : QDialog(parent), path_(path), run_(std::move(run))
{
    setObjectName(QStringLiteral("FrmDisenador"));
    setWindowTitle(QStringLiteral("Diseñador - %1").arg(QFileInfo(path).fileName()));
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("EdPlantilla"));
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("LbEstado"));
    status_->setWordWrap(true);
    preview_ = new QLabel;
    preview_->setObjectName(QStringLiteral("VistaDisenador"));
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(preview_);
    auto* buttons = new QHBoxLayout;
    auto* verify = new QPushButton(QStringLiteral("Verificar"), this);
    verify->setObjectName(QStringLiteral("BtnVerificar"));
    auto* saveBtn = new QPushButton(QStringLiteral("Guardar"), this);
    saveBtn->setObjectName(QStringLiteral("BtnGuardar"));
    auto* close = new QPushButton(QStringLiteral("Cerrar"), this);
    close->setObjectName(QStringLiteral("BtnCerrar"));
    buttons->addWidget(verify);
    buttons->addWidget(saveBtn);
    buttons->addStretch();
    buttons->addWidget(close);
    connect(verify, &QPushButton::clicked, this, [this] { check(); });
    connect(saveBtn, &QPushButton::clicked, this, [this] { save(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    auto* split = new QHBoxLayout;
    split->addWidget(editor_, 1);
    split->addWidget(scroll, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(split, 1);
    layout->addWidget(status_);
    layout->addLayout(buttons);
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        editor_->setPlainText(QString::fromUtf8(f.readAll()));
    resize(1100, 750);
}

QString DesignerDialog::text() const { return editor_->toPlainText(); }
void DesignerDialog::setText(const QString& xml) { editor_->setPlainText(xml); }
QString DesignerDialog::status() const { return status_->text(); }

bool DesignerDialog::check()
{
    try {
        const Template t = parseTemplate(text().toUtf8(), QFileInfo(path_).absolutePath(), QFileInfo(path_).fileName());
        if (run_) {
            const PreparedReport r = run_(t);
            if (r.pageCount() > 0)
                preview_->setPixmap(QPixmap::fromImage(pageImage(r, 0, 72)));
            preview_->adjustSize();
            status_->setText(QStringLiteral("Plantilla correcta: %1 página(s)").arg(r.pageCount()));
        } else {
            status_->setText(QStringLiteral("Plantilla correcta"));
        }
        return true;
    } catch (const Error& e) {
        status_->setText(e.message());
        return false;
    } catch (const std::exception& e) {
        // a database error of the preview's data
        status_->setText(QString::fromUtf8(e.what()));
        return false;
    }
}

bool DesignerDialog::save()
{
    if (!check())
        return false;
    QSaveFile f(path_);
    const QByteArray data = text().toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit()) {
        status_->setText(QStringLiteral("No se pudo escribir el archivo %1").arg(path_));
        return false;
    }
    status_->setText(QStringLiteral("Plantilla guardada"));
    return true;
}

} // namespace report
