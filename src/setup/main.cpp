/*
 * Turns a HOME argument and an optional password source into one call of layOutHome(). The options
 * are settled first, then the password is read, and only then is anything made on disk. The exit
 * status tells the caller what happened: 0 for a finished layout, 1 for an unreadable password or
 * a failed layout, 2 for wrong usage.
 */
#include "HomeLayout.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <optional>
#include <termios.h>
#include <unistd.h>

namespace
{
// The first line of `file` ("-" is standard input), without its line end.
// A terminal is asked for it without echo. Nothing when it cannot be read.
std::optional<QString> readPassword(const QString& file)
{
    QFile in;
    const bool fromStdin = file == QLatin1String("-");
    if (fromStdin)
        in.open(stdin, QIODevice::ReadOnly);
    else
        in.setFileName(file);
    // Standard input is already open here, so only a named file is opened by this call.
    if (!in.isOpen() && !in.open(QIODevice::ReadOnly))
        return std::nullopt;
    termios saved{};
    // The old settings must have been read before echo goes off, because they are what is put back
    // after the line.
    const bool terminal =
        fromStdin && ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
        std::fprintf(stderr, "password of \"admin\": ");
    }
    QByteArray line = in.readLine();
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        // The operator's Enter was not echoed, so the line break is written here.
        std::fprintf(stderr, "\n");
    }
    // "abc\r\n" becomes "abc"; trailing blanks stay part of the password, and an empty file gives
    // an empty password, not a failure.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return QString::fromUtf8(line);
}
} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hypos-setup"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Lays out a new hypos home folder."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("HOME"),
                                 QStringLiteral("the home folder to lay out"));
    // A password on the command line is shown to every process of the
    // machine, so it is read from a file or standard input instead.
    QCommandLineOption passwordFile(
        QStringLiteral("admin-password-file"),
        QStringLiteral("read the password of the first operator \"admin\" from the first line of "
                       "FILE (\"-\": standard input; empty by default)"),
        QStringLiteral("FILE"));
    QCommandLineOption passwordOnCommandLine(
        QStringLiteral("admin-password"),
        QStringLiteral("no longer taken: use --admin-password-file"), QStringLiteral("password"));
    // The option stays declared so that process() accepts it and the message below can explain; an
    // undeclared one would end the program there as unknown.
    passwordOnCommandLine.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(passwordFile);
    parser.addOption(passwordOnCommandLine);
    parser.process(app);
    if (parser.isSet(passwordOnCommandLine)) {
        std::fprintf(stderr, "--admin-password shows the password to every process on this "
                             "machine; give it with --admin-password-file FILE or "
                             "--admin-password-file - (standard input)\n");
        return 2;
    }
    // showHelp() ends the program, so first() below has exactly one argument to take.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(2);

    QString password;
    if (parser.isSet(passwordFile)) {
        const std::optional<QString> read = readPassword(parser.value(passwordFile));
        if (!read) {
            std::fprintf(stderr, "cannot read the password from %s\n",
                         qPrintable(parser.value(passwordFile)));
            return 1;
        }
        password = *read;
    }

    QString error;
    // The password matters only when the database is created; a home that already has one keeps it
    // and this still succeeds.
    if (!layOutHome(parser.positionalArguments().first(), password, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
