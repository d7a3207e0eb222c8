#include "StartupLauncher.h"

#include "core/Tdm.h"
#include "core/forms/LoginForm.h"
#include "kit/Messenger.h"

#include <QLabel>
#include <QVBoxLayout>

// A plain window that proves the start-up reached the message loop; the
// launcher with its six areas takes its place.
std::unique_ptr<QWidget> createLauncher()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(QStringLiteral("TForm2"));
    window->setWindowTitle(kit::applicationTitle());
    auto* layout = new QVBoxLayout(window.get());
    auto* label = new QLabel(QStringLiteral("数据库：%1").arg(DM_pas::DatabaseFile), window.get());
    layout->addWidget(label);
    window->resize(640, 400);
    // The operator logs in when the launcher first appears; cancelling ends the program.
    forms::runLoginWhenShown(window.get());
    return window;
}
