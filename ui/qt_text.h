#pragma once
// The program's UTF-8 texts and Qt's strings, one into the other.
#include <QString>

#include <string>

namespace ui {

inline QString toQt(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

inline std::string fromQt(const QString& text)
{
    return text.toUtf8().toStdString();
}

}  // namespace ui
