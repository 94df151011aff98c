// inkstone: the desktop program of the shop.
#include "app/ui/application.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return app::ui::runInkstone(application);
}
