#include "app/ui/U_Pausa.h"
#include "app/ui/U_Progreso.h"

#include "support/QtHarness.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

TEST(TProgreso, LooksAsTheProcessesExpectAndRedrawsPerHundredth)
{
    testsupport::qtApp();
    app::TProgreso p(nullptr, 1000);
    EXPECT_EQ(p.windowTitle(), "Videvor Eradazud Avivedade - KVR");
    EXPECT_EQ(testsupport::find<QLabel>(&p, "lblMensaje")->text(), "Mensaje de Progreso");
    EXPECT_EQ(testsupport::find<QLabel>(&p, "lblItem")->text(), "Un momento...");
    EXPECT_TRUE(testsupport::find<QPushButton>(&p, "btnCancelar")->isHidden());
    p.show();
    struct Case { int maximum; int redraws; };
    for (const Case c : {Case{1000, 100}, Case{40, 0}, Case{150, 75}}) {
        p.setMaximum(c.maximum);
        p.setPosition(0);
        const int before = p.refreshCount();
        for (int i = 1; i <= c.maximum; ++i)
            p.step();
        EXPECT_EQ(p.refreshCount() - before, c.redraws) << c.maximum;
        EXPECT_EQ(testsupport::find<QProgressBar>(&p, "barprogreso")->value(), c.maximum);
    }
    p.finish();
    EXPECT_FALSE(p.isVisible());
}

TEST(TPausa, AModalShowReturnsAtTheFirstTick)
{
    testsupport::qtApp();
    app::TPausa pausa;
    EXPECT_EQ(pausa.Timer1()->interval(), 1);
    EXPECT_FALSE(pausa.Timer1()->isActive());
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });  // queued work runs during the pause
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(pausa.exec(), QDialog::Accepted);
    EXPECT_LT(t.elapsed(), 2000);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(pausa.Timer1()->isActive());
    EXPECT_EQ(pausa.exec(), QDialog::Accepted);  // and again on the next show
}

} // namespace
