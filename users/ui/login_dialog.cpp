// Login dialog: name list, password, administrator box; refuses to close without a login.
#include "users/ui/login_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "widgets/messages.h"

namespace users::ui {

// Builds the picture, the fields and the buttons, then fills the name list from the database. The
// dialog closes only through finish(), which records the outcome.
Tpass_frm::Tpass_frm(data::Database& db, app::Session& session, bool shiftChange,
                     const QPixmap& passPicture, const QString& oemCompany, QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),  // no title buttons
      db_(db),
      session_(session),
      picture_(new QLabel(this)),
      name_(new QComboBox(this)),
      password_(new QLineEdit(this)),
      administrator_(new QCheckBox(QStringLiteral("提示：系统管理员登陆"), this)),
      ok_(new QPushButton(QStringLiteral("确定"), this)),
      quit_(new QPushButton(QStringLiteral("退出"), this)),
      back_(new QPushButton(QStringLiteral("返回"), this)) {
    setWindowTitle(QStringLiteral("密码验证"));
    setModal(true);

    picture_->setPixmap(passPicture);
    picture_->setScaledContents(true);
    // The picture spans the dialog; a large one is drawn smaller instead of widening it.
    if (!passPicture.isNull()) {
        // Example: a 600×200 picture gets width 480 and height min(140, 200*480/600 = 160) = 140.
        // A 300×100 picture gets width 360 and height min(140, 100*360/300 = 120) = 120.
        const int width = qBound(360, passPicture.width(), 480);
        picture_->setFixedSize(width,
                               qMin(140, passPicture.height() * width / passPicture.width()));
    }
    // The picture shows only when ShowsLoginPicture accepts oemCompany and a picture was given.
    picture_->setVisible(ShowsLoginPicture(oemCompany) && !passPicture.isNull());

    // A name can be typed as well as picked, and NoInsert keeps typed names out of the list.
    name_->setEditable(true);
    name_->setInsertPolicy(QComboBox::NoInsert);
    name_->setMinimumWidth(200);
    password_->setEchoMode(QLineEdit::Password);

    // Enter in the name moves on to the password; Enter in the password logs in. No button is
    // a default button, so Enter elsewhere does nothing by accident.
    for (QPushButton* b : {ok_, quit_, back_}) b->setAutoDefault(false);
    connect(name_->lineEdit(), &QLineEdit::returnPressed, password_,
            [this] { password_->setFocus(); });
    connect(password_, &QLineEdit::returnPressed, this, &Tpass_frm::logIn);
    // Ticking the box fills in AdministratorName; unticking it clears the name.
    connect(administrator_, &QCheckBox::toggled, this,
            [this](bool on) { name_->setEditText(on ? AdministratorName : QString()); });
    connect(ok_, &QPushButton::clicked, this, &Tpass_frm::logIn);
    connect(quit_, &QPushButton::clicked, this, [this] { finish(LoginOutcome::Quit); });
    connect(back_, &QPushButton::clicked, this, [this] { finish(LoginOutcome::Returned); });
    // At a shift change 返回 takes the place of 退出.
    quit_->setVisible(!shiftChange);
    back_->setVisible(shiftChange);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("用户名："), name_);
    form->addRow(QStringLiteral("密码："), password_);
    form->addRow(QString(), administrator_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(quit_);
    buttons->addWidget(back_);
    auto* fields = new QVBoxLayout;
    fields->setContentsMargins(20, 16, 20, 16);
    fields->addLayout(form);
    fields->addSpacing(8);
    fields->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture_);
    layout->addLayout(fields);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // If the list cannot be read, the error is shown and the list stays empty, but a name can
    // still be typed.
    widgets::RunShowingErrors(this, QStringLiteral("读取用户名单失败"),
                              [&] { name_->addItems(LoginNames(db_)); });
    // Adding items makes the first name current; clearing the text leaves no name chosen.
    name_->setEditText(QString());
}

void Tpass_frm::showEvent(QShowEvent* event) {
    attempts_ = LoginAttempts();  // the count starts again with every showing
    QDialog::showEvent(event);
    // Focus is set after the base showEvent, so the name field gets it.
    name_->setFocus();
}

// Close requests are refused until finish() has set finished_.
void Tpass_frm::closeEvent(QCloseEvent* event) {
    if (finished_) {
        event->accept();
    } else {
        event->ignore();
    }
}

// Alt+F4 is swallowed here. Other keys go to QDialog, whose Escape handling ends in the empty
// reject().
void Tpass_frm::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F4 && event->modifiers() & Qt::AltModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The result starts as Refused. If attempt throws, the error is shown and the method returns
// before the status is read. Any status other than LoggedIn shows its message; Quit then ends the
// dialog, and any other status selects the password for another try.
void Tpass_frm::logIn() {
    LoginResult result{LoginStatus::Refused, {}};
    if (!widgets::RunShowingErrors(this, QStringLiteral("登录失败"), [&] {
            result = attempts_.attempt(db_, session_, name_->currentText(), password_->text());
        }))
        return;
    if (result.status == LoginStatus::LoggedIn) {
        finish(LoginOutcome::LoggedIn);
        return;
    }
    widgets::ShowMessage(this, result.message);
    if (result.status == LoginStatus::Quit) {
        finish(LoginOutcome::Quit);
        return;
    }
    password_->selectAll();
    password_->setFocus();
}

// finished_ is set before done(), so the close that done() may cause is accepted. LoggedIn maps to
// Accepted; Quit and Returned map to Rejected.
void Tpass_frm::finish(LoginOutcome outcome) {
    outcome_ = outcome;
    finished_ = true;
    done(outcome == LoginOutcome::LoggedIn ? QDialog::Accepted : QDialog::Rejected);
}

}  // namespace users::ui
