#include "support/AppFixture.h"

#include "db/Database.h"
#include "dialogs/Warnings.h"

#include "services/U_GlobalC.h"

#include <QFile>

#if __has_include("support/TemplateDb.h")
#include "support/TemplateDb.h"
#define CONTABLE_HAVE_TEMPLATE 1
#endif

namespace testsupport {

struct AppFixture::Company {
    db::Database database;
};

AppFixture::AppFixture() = default;

AppFixture::~AppFixture() = default;

void AppFixture::SetUp()
{
    ASSERT_TRUE(work_.isValid());
    installed_ = std::make_unique<dialogs::ScopedDialogs>(dialogs_);
    dialogs::warnings().setFolder(work_.path());
    dialogs::warnings().setFileName(dialogs::WarningsFile::defaultName());
    // the user's work folder defaults here too, so work and warnings files stay in the test's folder
    qputenv("CONTABLE_CARPETA_TRABAJO", QFile::encodeName(work_.path()));

    // Shared single-instance data modules are created here, in start-up order, once they exist.
    services::createSharedModules();
}

void AppFixture::TearDown()
{
    // Data modules are torn down here, in reverse order, before the databases they use close.
    services::destroySharedModules();

    if (company_ && company_->database.isOpen())
        company_->database.close();
    company_.reset();
    dialogs_.verifyAllAnswered();
    installed_.reset();
    dialogs::warnings().setFolder(QString());
    qunsetenv("CONTABLE_CARPETA_TRABAJO");
}

db::Database& AppFixture::companyDb()
{
    if (!company_) {
        company_ = std::make_unique<Company>();
#ifdef CONTABLE_HAVE_TEMPLATE
        company_->database.open(FreshDatabases::params(freshCompanyDatabase(work_.path())));
#else
        throw std::runtime_error("no hay plantilla de base de datos de empresa");
#endif
    }
    return company_->database;
}

} // namespace testsupport
