// The anchor of the start-up benchmark: a plain Qt program that shows a maximized window and
// then, from the event loop, a dialog with the login window's title.
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.showMaximized();
    QTimer::singleShot(0, &window, [&window] {
        QDialog login(&window);
        login.setWindowTitle(QStringLiteral("密码验证"));
        login.resize(360, 200);
        login.exec();
    });
    return QApplication::exec();
}
