#pragma once

#include "app/Startup.h"

#include <memory>

class TPassword;
class TPrincipalC;

// The start's dialogs on screen: company selection, login, branch and period, then the main form.
class StartupForms : public app::StartupUi {
public:
    StartupForms();
    ~StartupForms() override;

    void selectCompany() override;
    void login() override;
    bool branchAndPeriod(bool show) override;
    void connectMain() override;
    bool socketWebServer() override;
    bool fuelImport() override;
    int runEventLoop() override;
    void quit() override;

    TPrincipalC* principal() const { return principal_.get(); }

private:
    std::unique_ptr<TPassword> password_;
    std::unique_ptr<TPrincipalC> principal_;
    bool globalMPropio_ = false;
};
