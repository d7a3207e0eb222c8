/*
 * Lays out one home folder through layOutHome and reports the outcome by exit code: 0 when all is
 * in place, 1 when a step failed, with its message on stderr, and 2 for wrong arguments.
 */
#include "HomeLayout.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hypos-setup"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lays out a new hypos home folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("HOME"), QStringLiteral("the home folder to lay out"));
    QCommandLineOption password(QStringLiteral("admin-password"),
                                QStringLiteral("password of the first operator \"admin\" (empty by default)"),
                                QStringLiteral("password"));
    parser.addOption(password);
    parser.process(app);
    // showHelp ends the process, so first() below is reached with exactly one argument.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QString error;
    // The password matters just when no database exists yet; an existing one is kept as it is.
    if (!layOutHome(parser.positionalArguments().first(), parser.value(password), &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
