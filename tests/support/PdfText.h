#pragma once

#include <QString>

// The text of a PDF as pdftotext -layout reads it (pages split by form
// feeds); empty when the tool fails.
QString pdfText(const QString& pdf);
