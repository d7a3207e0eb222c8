#include "kit/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kit
{

namespace
{
// The few words of Qt's file picker that the distribution's translation
// leaves in English (their context was renamed after it was made).
class FileTypeWords : public QTranslator
{
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return {};
        if (qstrcmp(source, "Folder") == 0)
            return QStringLiteral("文件夹");
        if (qstrcmp(source, "Drive") == 0)
            return QStringLiteral("驱动器");
        if (qstrcmp(source, "Shortcut") == 0 || qstrcmp(source, "Alias") == 0)
            return QStringLiteral("快捷方式");
        return {};
    }
};
} // namespace

bool installQtTranslations(QCoreApplication& app)
{
    // Owned by the application, so it lives as long as the texts are used.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(new FileTypeWords(&app));
    return QCoreApplication::installTranslator(translator);
}

} // namespace kit
