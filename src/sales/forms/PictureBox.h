#pragma once

#include <QByteArray>
#include <QGroupBox>
#include <QImage>

class QLabel;

namespace sales::forms
{

// The group "本次发型" of a sale: a picture the operator loads ("载入") or
// clears ("清除"), stored with the sale as JPEG.
class PictureBox : public QGroupBox
{
public:
    // `viewName` is the picture's objectName in the form that holds it.
    PictureBox(const QString& viewName, QWidget* parent);

    // Loads a picture file; a file that is no picture says so and keeps the
    // one shown.
    bool load(const QString& path);
    void clear();
    bool hasPicture() const { return !m_picture.isNull(); }
    // The picture as JPEG (empty without one); false when it cannot be written.
    bool asJpeg(QByteArray& jpeg) const;

private:
    void choose();

    QImage m_picture;
    QLabel* m_view = nullptr;
};

} // namespace sales::forms
