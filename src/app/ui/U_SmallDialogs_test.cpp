#include "app/KVR_Libreria.h"
#include "app/ui/U_AyudaBuscar.h"
#include "app/ui/U_FrmMemoEdit.h"
#include "app/ui/U_LogAdvertencias.h"

#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QHash>
#include <QPlainTextEdit>
#include <QTest>

namespace {

TEST(TAyudaBuscar, NotShownAgainOnceTheUserSaysSo)
{
    testsupport::qtApp();
    QHash<QString, QString> settings;
    app::TLib::Hooks h;
    h.leerVariable = [&](const QString& k) { return settings.value(k); };
    h.usuario = [] { return QStringLiteral("ANA"); };
    app::Lib().setHooks(h);
    app::TAyudaBuscar::grabarVariable() = [&](const QString& k, const QString& v) { settings[k] = v; };

    EXPECT_TRUE(app::TAyudaBuscar::debeMostrarse("ANA"));
    {
        app::TAyudaBuscar d;
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Información..."));
        testsupport::click(&d, "BitBtn1");  // not ticked: still shown next time
        EXPECT_TRUE(app::TAyudaBuscar::debeMostrarse("ANA"));
        d.chkNoMostrar()->setChecked(true);
        testsupport::click(&d, "BitBtn1");
    }
    EXPECT_EQ(settings.value("GAYUDABUSCARANA"), "N");
    EXPECT_FALSE(app::TAyudaBuscar::debeMostrarse("ANA"));
    EXPECT_TRUE(app::TAyudaBuscar::debeMostrarse("LUIS"));

    app::TAyudaBuscar::grabarVariable() = nullptr;
    app::Lib().setHooks({});
}

TEST(TfrmMemoEdit, PeriodExpandsATrailingObservationCode)
{
    testsupport::qtApp();
    app::TfrmMemoEdit::expandirObservacion() = [](const QString& t) {
        return t.endsWith(".GR") ? t.left(t.size() - 3) + "GARANTIA DE UN AÑO" : QString();
    };
    app::TfrmMemoEdit ed;
    ed.show();
    QPlainTextEdit* memo = ed.Memo1();
    memo->setPlainText("ITEM NUEVO.GR");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, ".");
    EXPECT_EQ(memo->toPlainText(), QString::fromUtf8("ITEM NUEVOGARANTIA DE UN AÑO."));
    // an unknown code leaves the text as typed
    memo->setPlainText("OTRO.XX");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, ".");
    EXPECT_EQ(memo->toPlainText(), "OTRO.XX.");
    QTest::keyClick(memo, Qt::Key_Escape);
    EXPECT_FALSE(ed.isVisible());
    app::TfrmMemoEdit::expandirObservacion() = nullptr;
}

TEST(TLogAdvertencias, LinesGoToTheWindowForUsersWhoAskForIt)
{
    testsupport::qtApp();
    app::TLib::Hooks h;
    h.leerVariable = [](const QString& k) { return k == "GLOGMEMOANA" ? QStringLiteral("S") : QString(); };
    app::Lib().setHooks(h);
    EXPECT_TRUE(app::TLogAdvertencias::enVentana("ANA"));
    EXPECT_FALSE(app::TLogAdvertencias::enVentana("LUIS"));
    app::TLogAdvertencias w;
    w.agregar("Advertencia: uno");
    w.agregar("Advertencia: dos");
    EXPECT_EQ(w.memoLog()->toPlainText(), "Advertencia: uno\nAdvertencia: dos");

    // the service window opens the maker's pages through the desktop, none when not configured
    QStringList opened;
    h.lanzar = [&](const QString& f, const QStringList&, const QString&) { opened << f; return true; };
    app::Lib().setHooks(h);
    app::TAsesoresKVR::paginas().quejas = "https://soporte.example/quejas";
    app::TAsesoresKVR a;
    testsupport::click(&a, "BitBtn4");
    EXPECT_EQ(opened, QStringList{"https://soporte.example/quejas"});
    EXPECT_FALSE(testsupport::findWidget(&a, "BitBtn2")->isEnabled());
    app::TAsesoresKVR::paginas() = {};
    app::Lib().setHooks({});
}

} // namespace
