#pragma once
// Qt's image readers and painter need an application object, which the picture targets
// start once, without a display, from libFuzzer's initialisation.
#include <QGuiApplication>

#include <memory>

namespace fuzz {

inline void startQtWithoutDisplay(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static std::unique_ptr<QGuiApplication> application =
        std::make_unique<QGuiApplication>(*argc, *argv);
}

}  // namespace fuzz
