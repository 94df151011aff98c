// Start-up in its fixed order: the shop folder a first start completes, the branding (without
// which the program ends), the splash, the icon, the main window, then the database.
#include "app/ui/application.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QIcon>
#include <QImageReader>
#include <QScreen>
#include <QSplashScreen>

#include "app/branding.h"
#include "app/shop_setup.h"
#include "app/startup.h"
#include "app/ui/branding_pictures.h"
#include "app/ui/main_window.h"
#include "data/shop_folder.h"
#include "reports/engine/shipped_templates.h"
#include "session/session.h"
#include "widgets/entry_helpers.h"
#include "widgets/messages.h"

namespace app::ui {

namespace {

QString shopFolderFromCommandLine(const QApplication& application) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("砚台文具店管理系统"));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"),
                                  QStringLiteral("shop folder (default: $INKSTONE_HOME, else "
                                                 "~/.local/share/inkstone)"),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(application);
    return data::shopHome(parser.value(home));
}

}  // namespace

QString CompleteShopFolder(const QString& home) {
    PrepareShopFolder(home, SampleTiming::InBackground);
    // A shop keeps its own edited templates; only missing ones are written.
    QString templateError;
    reports::installTemplates(home + QStringLiteral("/rm"), &templateError);
    return templateError;
}

int runInkstone(QApplication& application) {
    QCoreApplication::setOrganizationName(QStringLiteral("Inkstone"));
    QCoreApplication::setApplicationName(QStringLiteral("Inkstone"));
    // Qt's own dialogs (print, page set-up, files) in Chinese; without the translation file
    // they stay in English and everything else works.
    widgets::LoadChineseQtTexts(&application);
    widgets::PressButtonsOnEnter(&application);
    const QString home = shopFolderFromCommandLine(application);

    try {
        const QString templateError = CompleteShopFolder(home);
        if (!templateError.isEmpty()) widgets::ShowError(nullptr, templateError);
    } catch (const data::SqlError& e) {
        widgets::ShowError(nullptr, e.message());
        return 1;
    }

    Branding branding;
    BrandingPictures pictures;
    try {
        branding = loadBranding(brandingPath(home));
        pictures = decodeBrandingPictures(branding);
    } catch (const BrandingError& e) {
        widgets::ShowError(nullptr, brandingFatalText(e.message()));
        return 1;
    }

    QSplashScreen splash(pictures.about);
    splash.show();
    splash.repaint();
    QApplication::processEvents();

    const QString iconPath = home + QStringLiteral("/nowicon/nowicon.ico");
    QImageReader iconReader(iconPath);
    if (iconReader.read().isNull()) {
        widgets::ShowError(
            nullptr,
            QStringLiteral("无法读取图标文件 %1: %2").arg(iconPath, iconReader.errorString()));
        return 1;
    }
    QApplication::setWindowIcon(QIcon(iconPath));

    data::Database db;
    Session session;
    Tmain_frm window(db, session, home, branding, pictures);
    try {
        OpenWorkingDatabase(db, data::shopDatabasePath(home));
    } catch (const data::SqlError& e) {
        splash.close();
        widgets::ShowError(nullptr, e.message());
        return 1;
    }
    // The whole work area of the screen, also where no window manager maximizes windows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window.setGeometry(screen->availableGeometry());
    // The window shows first and the splash then closes at once: QSplashScreen::finish() would
    // wait up to a second for the window to appear, running the login from inside that wait.
    // The login starts from the event loop once the window has painted.
    window.showMaximized();
    splash.close();
    const int code = QApplication::exec();
    WaitForSampleDatabase();
    return code;
}

}  // namespace app::ui
