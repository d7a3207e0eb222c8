/*
 * Lets the operator pick an image file, shows a reduced copy of it and hands the picture out as
 * JPEG bytes. The full-size image in m_picture is what counts: hasPicture and asJpeg look at it
 * alone, while the label only displays it, so load and clear must change both together.
 */
#include "sales/forms/PictureBox.h"

#include "kit/Messenger.h"
#include "kit/forms/FileDialogs.h"
#include "kit/forms/PlainButton.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales::forms
{

PictureBox::PictureBox(const QString& viewName, QWidget* parent)
    : QGroupBox(QStringLiteral("本次发型"), parent)
{
    setObjectName(QStringLiteral("gbPicture"));
    auto* column = new QVBoxLayout(this);
    m_view = new QLabel(this);
    m_view->setObjectName(viewName);
    m_view->setFixedSize(160, 120);
    m_view->setAlignment(Qt::AlignCenter);
    QPushButton* load = kit::plainButton(
        this, {.objectName = QStringLiteral("btnLoadPicture"), .caption = QStringLiteral("载入")});
    QPushButton* clear = kit::plainButton(
        this, {.objectName = QStringLiteral("btnClearPicture"), .caption = QStringLiteral("清除")});
    column->addWidget(m_view);
    column->addWidget(load);
    column->addWidget(clear);
    connect(load, &QPushButton::clicked, this, &PictureBox::choose);
    connect(clear, &QPushButton::clicked, this, &PictureBox::clear);
}

void PictureBox::choose()
{
    const kit::FileChoice choice = kit::fileDialogs().openFile(
        this, QStringLiteral("载入"), QString(),
        {QStringLiteral("bmp (*.bmp)"), QStringLiteral("jpeg (*.jpg)")});
    if (!choice.cancelled())
        load(choice.path);
}

void PictureBox::clear()
{
    m_picture = QImage();
    m_view->clear();
}

bool PictureBox::load(const QString& path)
{
    QImageReader reader(path);
    const QImage picture = reader.read();
    if (picture.isNull()) {
        kit::messenger().error(QStringLiteral("图片无法载入：%1").arg(reader.errorString()));
        return false;
    }
    // Assigned only after the read succeeded, so a bad file leaves the old picture in place. Only
    // the label gets the scaled copy: an 800 x 800 image is shown at 120 x 120 but encoded at full
    // size.
    m_picture = picture;
    m_view->setPixmap(QPixmap::fromImage(m_picture).scaled(m_view->size(), Qt::KeepAspectRatio,
                                                           Qt::SmoothTransformation));
    return true;
}

bool PictureBox::asJpeg(QByteArray& jpeg) const
{
    jpeg.clear();
    // No picture is a success with an empty array, so callers must test the result and the size
    // separately.
    if (m_picture.isNull())
        return true;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    return writer.write(m_picture);
}

} // namespace sales::forms
