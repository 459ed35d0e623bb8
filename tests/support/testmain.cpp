#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>

// Widget tests need an application object; every test runs headless.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
