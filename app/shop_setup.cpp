// Completing a shop folder: the data layer's folder and files, then the practice database.
#include "app/shop_setup.h"

#include <QFileInfo>
#include <mutex>
#include <thread>

#include "app/sample_shop.h"
#include "data/shop_folder.h"
#include "data/sql_error.h"

namespace app {

namespace {

// The one practice database being made on a worker thread, and how that ended.
struct BackgroundSample {
    std::mutex mutex;
    std::thread worker;
    QString error;
    // A program that ends early (a broken branding file, say) still lets the worker finish.
    ~BackgroundSample() {
        if (worker.joinable()) worker.join();
    }
};

BackgroundSample& background() {
    static BackgroundSample b;
    return b;
}

}  // namespace

ShopSetup PrepareShopFolder(const QString& home, SampleTiming timing) {
    ShopSetup done;
    done.databaseCreated = data::initShopFolder(home);
    const QString sample = data::sampleDatabasePath(home);
    if (!QFileInfo::exists(sample)) {
        if (timing == SampleTiming::Now) {
            CreateSampleDatabase(sample);
        } else {
            WaitForSampleDatabase();
            BackgroundSample& b = background();
            const std::lock_guard lock(b.mutex);
            b.error.clear();
            // Its own connection on its own file: nothing is shared with the main thread.
            b.worker = std::thread([sample] {
                QString error;
                try {
                    CreateSampleDatabase(sample);
                } catch (const data::SqlError& e) {
                    error = e.message();
                } catch (const std::exception& e) {
                    error = QString::fromLocal8Bit(e.what());
                }
                const std::lock_guard lock(background().mutex);
                background().error = error;
            });
        }
        done.sampleCreated = true;
    }
    return done;
}

QString WaitForSampleDatabase() {
    BackgroundSample& b = background();
    std::thread worker;
    {
        const std::lock_guard lock(b.mutex);
        worker.swap(b.worker);
    }
    if (worker.joinable()) worker.join();
    const std::lock_guard lock(b.mutex);
    return b.error;
}

}  // namespace app
