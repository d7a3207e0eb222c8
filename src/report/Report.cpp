/*
 * Holds a report's template, variables and datasets and passes them to the layout. The template is
 * kept both as text, which save() writes, and in parsed form, which layOut() reads;
 * setTemplateText() replaces the two together so they stay in step.
 */
#include "report/Report.h"

#include "kit/HomeFolder.h"
#include "kit/Messenger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace report
{

QString templatePath(const QString& fileName)
{
    QString name = fileName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::isAbsolutePath(name) ? name : kit::homeFile(name);
}

// Refused means the file is missing, which the caller may silence; failures are shown in either
// mode.
bool Report::load(const QString& fileName, IfMissing ifMissing)
{
    const core::Outcome loaded = tryLoad(fileName);
    if (loaded.isRefused() && ifMissing == IfMissing::Tell)
        kit::messenger().warn(loaded.message());
    if (loaded.isFailed())
        kit::messenger().error(loaded.message());
    return loaded.isOk();
}

core::Outcome Report::tryLoad(const QString& fileName)
{
    m_fileName = templatePath(fileName);
    // The old template goes before any check, so a failed load cannot leave it behind under the
    // new file name.
    m_text.clear();
    m_template.reset();
    if (!QFileInfo(m_fileName).isFile())
        return core::Outcome::refused(QStringLiteral("表格文件不存在"));
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadOnly))
        return core::Outcome::failed(
            QStringLiteral("表格文件无法读取：%1").arg(file.errorString()));
    QString error;
    if (!setTemplateText(QString::fromUtf8(file.readAll()), &error))
        return core::Outcome::failed(QStringLiteral("表格文件格式错误（%1），%2")
                                         .arg(QFileInfo(m_fileName).fileName(), error));
    return core::Outcome::ok();
}

bool Report::setTemplateText(const QString& text, QString* error)
{
    std::optional<Template> parsed = parseTemplate(text, error);
    if (!parsed)
        return false;
    m_template = std::move(parsed);
    m_text = text;
    return true;
}

// QSaveFile replaces the target only in commit(), so a failed write leaves the previous file as it
// was.
bool Report::save()
{
    QSaveFile file(m_fileName);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(m_text.toUtf8());
        if (file.commit())
            return true;
    }
    kit::messenger().error(QStringLiteral("表格文件保存失败：%1").arg(file.errorString()));
    return false;
}

void Report::setDataset(const Dataset& dataset)
{
    m_datasets.insert(datasetKey(dataset.name()), dataset);
}

// The pointer leads into the hash: use it before datasets are set or cleared.
const Dataset* Report::dataset(const QString& name) const
{
    const auto it = m_datasets.constFind(datasetKey(name));
    return it == m_datasets.constEnd() ? nullptr : &*it;
}

LaidOutReport Report::layOut(QPaintDevice* device) const
{
    // Without a template an empty one is laid out.
    return report::layOut(m_template.value_or(Template()), m_variables, m_datasets, device);
}

} // namespace report
