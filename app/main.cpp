// inkstone: the desktop program of the shop.
#include <QApplication>

#include "app/ui/application.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    return app::ui::runInkstone(application);
}
