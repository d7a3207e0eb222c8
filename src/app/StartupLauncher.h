#pragma once

#include <QWidget>
#include <memory>

// The application's main window as the program starts it.
std::unique_ptr<QWidget> createLauncher();
