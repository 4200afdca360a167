// The yardstick of the start-up benchmark: an empty Qt Widgets program that shows one window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Empty");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
