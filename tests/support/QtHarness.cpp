#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

namespace testsupport {

QApplication& qtApp()
{
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *app;
    if (QCoreApplication::instance())
        throw std::runtime_error("ya existe una QCoreApplication que no es QApplication");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pruebas";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives for the whole process
    return *app;
}

void processEvents()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* findWidget(const QObject* root, const QString& name)
{
    if (!root)
        throw std::runtime_error("buscando \"" + name.toStdString() + "\" en un formulario nulo");
    if (auto* w = root->findChild<QWidget*>(name))
        return w;
    QStringList names;
    for (QWidget* w : root->findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_")))
            names << w->objectName();
    throw std::runtime_error("no hay control \"" + name.toStdString() + "\" en " + root->objectName().toStdString()
                             + "; hay: " + names.join(QStringLiteral(", ")).toStdString());
}

QWidget* topLevel(const QString& name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

void setText(const QObject* root, const QString& name, const QString& text)
{
    QWidget* w = findWidget(root, name);
    if (auto* edit = qobject_cast<QLineEdit*>(w)) {
        edit->setFocus();
        edit->selectAll();
        if (text.isEmpty())
            QTest::keyClick(edit, Qt::Key_Delete);
        else
            QTest::keyClicks(edit, text);
        emit edit->editingFinished();
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else if (combo->isEditable())
            combo->setEditText(text);
        else
            throw std::runtime_error("la lista \"" + name.toStdString() + "\" no tiene \"" + text.toStdString() + "\"");
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(w)) {
        plain->setPlainText(text);
    } else if (auto* rich = qobject_cast<QTextEdit*>(w)) {
        rich->setPlainText(text);
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) {
        spin->setFocus();
        spin->selectAll();
        QTest::keyClicks(spin, text);
        spin->interpretText();
        emit spin->editingFinished();
    } else {
        throw std::runtime_error("no se puede escribir en \"" + name.toStdString() + "\" ("
                                 + w->metaObject()->className() + ")");
    }
    processEvents();
}

void click(const QObject* root, const QString& name)
{
    auto* button = find<QAbstractButton>(root, name);
    if (!button->isEnabled())
        throw std::runtime_error("el botón \"" + name.toStdString() + "\" está deshabilitado");
    button->click();
    processEvents();
}

void onNextModal(std::function<void(QWidget*)> act, int timeoutMs)
{
    qtApp();
    QWidget* before = QApplication::activeModalWidget();
    auto* timer = new QTimer(QCoreApplication::instance());
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, before, act = std::move(act), timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            timer->stop();
            timer->deleteLater();
            // An exception must not cross Qt's event loop: report it and close the dialog instead.
            try {
                act(modal);
            } catch (const std::exception& e) {
                ADD_FAILURE() << e.what();
                if (auto* dialog = qobject_cast<QDialog*>(modal))
                    dialog->reject();
                else
                    modal->close();
            }
        } else if (clock->elapsed() > timeoutMs) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no se abrió ningún diálogo modal en " << timeoutMs << " ms";
        }
    });
    timer->start();
}

} // namespace testsupport
