// The customer tree and the staff field.
#include "sales/ui/funds_parts.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeWidget>

#include "reports/engine/report_faces.h"
#include "users/login.h"
#include "widgets/messages.h"

namespace sales::ui {

// The root is made current through PickRoot, which blocks signals, so connections made later by
// the screen do not fire for it.
QTreeWidget* NewNameTree(const QString& root, const QStringList& names) {
    auto* tree = new QTreeWidget;
    tree->setObjectName(QStringLiteral("customerTree"));
    tree->setHeaderHidden(true);
    auto* top = new QTreeWidgetItem(tree, {root});
    // Duplicate names give duplicate children; PickedName returns only the text, so either node
    // picks the same name.
    for (const QString& name : names) new QTreeWidgetItem(top, {name});
    top->setExpanded(true);
    PickRoot(tree);
    return tree;
}

QString PickedName(const QTreeWidget* tree) {
    const QTreeWidgetItem* node = tree->currentItem();
    // A node with no parent is the root, which stands for no customer; the empty string is what
    // the screens load unfiltered.
    return node && node->parent() ? node->text(0) : QString();
}

void PickRoot(QTreeWidget* tree) {
    // Blocking the signal keeps the screen from reloading for this change; callers that want a
    // reload, such as the "all" request, call load themselves.
    const QSignalBlocker quiet(tree);
    tree->setCurrentItem(tree->topLevelItem(0));
}

QLineEdit* ShownField(const QString& text, const QString& objectName) {
    auto* edit = new QLineEdit(text);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    // NoFocus keeps Tab from stopping in a value the user cannot change.
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QHBoxLayout* OkCancelRow(QDialog* dialog, const std::function<void()>& ok, OkDefault okDefault) {
    auto* okButton = new QPushButton(QStringLiteral("确定"));
    auto* cancel = new QPushButton(QStringLiteral("取消"));
    okButton->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // With OkDefault::No, "确定" is neither default nor auto-default, so Enter reaches it only
    // through the dialog's own handling. Cancel is never auto-default, so focusing it does not
    // redirect Enter.
    if (okDefault == OkDefault::Yes)
        okButton->setDefault(true);
    else
        okButton->setAutoDefault(false);
    cancel->setAutoDefault(false);
    // The ok callback decides on its own whether to accept; the dialog as context drops the
    // connection when the dialog goes away.
    QObject::connect(okButton, &QPushButton::clicked, dialog, ok);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(okButton);
    row->addWidget(cancel);
    return row;
}

void FocusField(QWidget* field) {
    field->setFocus();
    if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->selectAll();
}

QSplitter* TreeBesideList(QTreeWidget* tree, QWidget* list) {
    auto* splitter = new QSplitter(Qt::Horizontal);
    splitter->addWidget(tree);
    splitter->addWidget(list);
    // Extra width goes to the list, not the tree; 180 and 900 are only the starting widths.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({180, 900});
    return splitter;
}

void FillReport(reports::RReport& report, const QString& templatePath, const QString& title,
                const std::vector<ReportValue>& texts) {
    report.Load(templatePath);
    report.setName(title);
    // Each text is set on the template object of that name, so every name passed must exist in the
    // loaded template.
    for (const ReportValue& v : texts) report.FindObject(v.name)->setText(v.value);
}

void PreviewReport(QWidget* parent, const std::function<void(reports::RReport&)>& fill) {
    // The report lives only for this call. Filling and showing share one error scope, so a failure
    // in either is reported once and the preview is not shown.
    reports::RReport report(parent);
    widgets::RunShowingErrors(parent, [&] {
        fill(report);
        report.ShowReport();
    });
}

StaffField::StaffField(const SalesEnv& env, basedata::ChooserOpener opener, QWidget* parent)
    : QWidget(parent),
      env_(env),
      opener_(opener),
      name_(ShownField({}, QStringLiteral("staffName"))),
      find_(new QPushButton(QStringLiteral("查找"))) {
    find_->setObjectName(QStringLiteral("findStaff"));
    find_->setAutoDefault(false);
    // For the administrator both code and name start empty and stay so until a staff member is
    // chosen.
    if (env_.session.CurrentUserName != users::AdministratorName) {
        code_ = env_.session.CurrentUserCode;
        name_->setText(env_.session.CurrentUserName);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(name_, 1);
    row->addWidget(find_);
    connect(find_, &QPushButton::clicked, this, &StaffField::choose);
}

QString StaffField::name() const {
    return name_->text();
}

void StaffField::choose() {
    // Without a chooser in the environment, "查找" does nothing; so does a chooser call that cannot
    // be made for this opener.
    if (!env_.chooseStaff) return;
    const std::optional<basedata::ChooserCall> call =
        basedata::MakeChooserCall(basedata::ChooserList::Staff, opener_);
    if (!call) return;
    // The chosen row's "编号" becomes the code and "姓名" the shown name; both change only when a
    // choice is handed back.
    env_.chooseStaff(window(), *call, [this](const basedata::Handover& h) {
        code_ = h.value(QStringLiteral("编号"));
        name_->setText(h.value(QStringLiteral("姓名")));
    });
}

bool RunFundsEntry(QWidget* dialog, const QString& failure, const std::function<FundsResult()>& run,
                   QLineEdit* amount, StaffField* staff, QString* voucher) {
    FundsResult result;
    // A thrown failure is shown with the `failure` text and returns false before any result
    // message.
    if (!widgets::RunShowingErrors(dialog, failure, [&] { result = run(); })) return false;
    // The result's message is shown both when the entry was made and when it was refused.
    widgets::ShowMessage(dialog, result.message);
    if (!result.ok) {
        // The staff name cannot take focus, so a staff refusal focuses the "查找" button instead.
        if (result.focus == u"staff") staff->findButton()->setFocus();
        if (result.focus == u"amount") FocusField(amount);
        return false;
    }
    *voucher = result.voucherNo;
    return true;
}

}  // namespace sales::ui
