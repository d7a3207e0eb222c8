#include "core/Shared.h"
#include "core/Tdm.h"
#include "core/forms/StartUp.h"
#include "kit/HomeFolder.h"
#include "kit/InstanceGuard.h"
#include "kit/Messenger.h"
#include "kit/forms/QtMessenger.h"
#include "shell/forms/FormWiring.h"
#include "shell/forms/TForm2.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    // The guard comes first: a second copy on the same home ends silently,
    // before it opens a window or touches the database.
    QCoreApplication::setApplicationName(QStringLiteral("hypos"));
    kit::InstanceGuard guard(kit::homeFolder());
    if (guard.state() == kit::InstanceGuard::State::HeldByAnother)
        return 0;

    QApplication app(argc, argv);
    static kit::QtMessenger messageBoxes;
    kit::setMessenger(&messageBoxes);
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
