// Raw receipt jobs through libcups (the default server: CUPS_SERVER or the system's cupsd),
// or straight to a device file.
#include "pos/pos_printer.h"

#include <cups/cups.h>

#include "pos/gbk.h"
#include "pos/till_error.h"

namespace pos {
namespace {

// Turns libcups' last error for this thread into text. It is called right after a failing call,
// before any other CUPS call can overwrite it.
QString cupsReason() {
    return QString::fromUtf8(cupsLastErrorString());
}

}  // namespace

TwoxPOSPrinter::TwoxPOSPrinter(QString printerName, Mode mode)
    : name_(std::move(printerName)), mode_(mode) {}

// A job still open after an exception (job_ > 0) is cancelled, so no half-written receipt stays in
// the queue. A job that ended normally has job_ set to 0 by EndPrint.
TwoxPOSPrinter::~TwoxPOSPrinter() {
    if (job_ > 0) cupsCancelJob2(CUPS_HTTP_DEFAULT, name_.toUtf8().constData(), job_, 0);
}

QString TwoxPOSPrinter::CannotConnectText(const QString& printerName) {
    return QStringLiteral("无法连接打印机\"%1\", 请检查打印机是否正常工作!").arg(printerName);
}

// Names starting with "/" open a device file; any other name is a CUPS queue. The queue must be
// known to cupsGetNamedDest before a job is created. The destination is freed right away because
// only the name is passed on.
void TwoxPOSPrinter::BeginPrint() {
    if (mode_ == Buffer) {
        lines_.clear();
        active_ = true;
        return;
    }
    if (name_.trimmed().isEmpty()) throw TillError(CannotConnectText(name_));
    if (isDevice()) {
        device_.open(name_, CannotConnectText(name_));
    } else {
        const QByteArray queue = name_.toUtf8();
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.constData(), nullptr);
        if (!dest)
            throw TillError(CannotConnectText(name_) + QStringLiteral(" (%1)").arg(cupsReason()));
        cupsFreeDests(1, dest);
        const QByteArray title = DocumentName.toUtf8();
        const int job =
            cupsCreateJob(CUPS_HTTP_DEFAULT, queue.constData(), title.constData(), 0, nullptr);
        if (job <= 0)
            throw TillError(CannotConnectText(name_) + QStringLiteral(" (%1)").arg(cupsReason()));
        job_ = job;
        // The document is raw, so the bytes reach the printer without filtering. The final 1 marks
        // it as the job's last document.
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, queue.constData(), job_, title.constData(),
                              CUPS_FORMAT_RAW, 1) != HTTP_STATUS_CONTINUE)
            throw TillError(CannotConnectText(name_) + QStringLiteral(" (%1)").arg(cupsReason()));
    }
    active_ = true;
}

void TwoxPOSPrinter::send(const QByteArray& bytes) {
    if (isDevice()) {
        device_.write(bytes);
        return;
    }
    if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, bytes.constData(), size_t(bytes.size())) !=
        HTTP_STATUS_CONTINUE)
        throw TillError(QStringLiteral("打印机\"%1\"拒绝了打印任务: %2").arg(name_, cupsReason()));
}

// Each call sends the GBK bytes at once, followed by a single LF and no CR.
void TwoxPOSPrinter::PrintLine(const QString& text) {
    if (!active_) return;
    if (mode_ == Buffer) {
        lines_.append(text);
        return;
    }
    send(ToGbk(text) + '\n');
}

void TwoxPOSPrinter::FeedLines(int n) {
    for (int i = 0; i < n; ++i) PrintLine(QStringLiteral(" "));
}

// active_ is cleared first, so a second EndPrint does nothing. job_ is set to 0 before finishing,
// so that the destructor cannot cancel a job a second time. On a failed finish the job is
// cancelled here and the error is thrown.
void TwoxPOSPrinter::EndPrint() {
    if (!active_) return;
    active_ = false;
    if (mode_ == Buffer) return;
    if (isDevice()) {
        device_.close();
        return;
    }
    const int job = job_;
    job_ = 0;
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name_.toUtf8().constData()) >
        IPP_STATUS_OK_EVENTS_COMPLETE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name_.toUtf8().constData(), job, 0);
        throw TillError(QStringLiteral("打印机\"%1\"拒绝了打印任务: %2").arg(name_, cupsReason()));
    }
}

// Only base destinations are listed, and instances such as "queue/draft" are skipped. When CUPS
// reports no destinations, n is 0 and the list is empty.
QStringList InstalledPrinters() {
    cups_dest_t* dests = nullptr;
    const int n = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    QStringList names;
    for (int i = 0; i < n; ++i)
        if (!dests[i].instance) names << QString::fromUtf8(dests[i].name);
    cupsFreeDests(n, dests);
    return names;
}

}  // namespace pos
