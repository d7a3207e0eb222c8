#include "core/Shared.h"
#include "core/Tdm.h"
#include "core/forms/StartUp.h"
#include "kit/HomeFolder.h"
#include "kit/InstanceGuard.h"
#include "kit/Messenger.h"
#include "kit/QtTranslations.h"
#include "kit/forms/QtMessenger.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/TForm2.h"

#include <QApplication>
#include <cstdio>
#include <memory>

int main(int argc, char* argv[])
{
    // The guard comes first: a second copy on the same home says so and
    // ends, before it touches the database.
    QCoreApplication::setApplicationName(QStringLiteral("hypos"));
    kit::InstanceGuard guard(kit::homeFolder());

    QApplication app(argc, argv);
    if (!kit::installQtTranslations(app))
        qWarning("Qt's Chinese translations (qtbase_zh_CN) are missing: Qt's own dialogs stay in "
                 "English");
    static kit::QtMessenger messageBoxes;
    kit::setMessenger(&messageBoxes);
    if (guard.state() == kit::InstanceGuard::State::HeldByAnother) {
        std::fprintf(stderr, "%s\n", qPrintable(kit::alreadyRunning));
        kit::messenger().warn(kit::alreadyRunning);
        return 0;
    }
    Shared::SetFormatSettings();

    auto dataModule = std::make_unique<Tdm>(kit::homeFolder());
    if (!core::forms::startDataModule(*dataModule))
        return 1;

    shell::installForms();
    // The launcher runs the login when it first shows; cancelling the login
    // ends the program.
    auto launcher = std::make_unique<TForm2>();
    launcher->show();
    return app.exec();
}
