/*
 * Builds the About box in its constructor and wires the buttons that switch it between two views,
 * the plain box and the box with its terms. The terms sit in a group that starts hidden. Showing
 * or hiding it also changes the window title and refits the window, so the two handlers must stay
 * each other's mirror image.
 */
#include "app/frmAbout.h"

#include "common/FormHelpers.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

frmAbout::frmAbout()
    : cmdTerms(new QPushButton(QStringLiteral("&Terms && Conditions"), this))
    , cmdClose(new QPushButton(QStringLiteral("&Close"), this))
    , cmdExit(new QPushButton(QStringLiteral("E&xit"), this))
    , fraTerms(new QGroupBox(this))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About us"));
    auto* name = new QLabel(QStringLiteral("<b>TakaBooks</b>"), this);
    // The version macro has to be a string literal, because QStringLiteral builds its text at
    // compile time.
    auto* version = new QLabel(QStringLiteral("Version ") + QStringLiteral(TAKABOOKS_VERSION), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* about = new QLabel(
        QStringLiteral("Job work, lot register and accounts of a textile processing house."), this);
    about->setWordWrap(true);
    auto* terms = new QPlainTextEdit(fraTerms);
    terms->setReadOnly(true);
    terms->setPlainText(QStringLiteral("TakaBooks is free software: you can redistribute it and/or modify it "
                                       "under the terms of the GNU General "
                                       "Public License as published by the Free Software Foundation, either "
                                       "version 3 of the License, or (at your "
                                       "option) any later version.\n\nIt is distributed in the hope that it "
                                       "will be useful, but WITHOUT ANY WARRANTY; "
                                       "without even the implied warranty of MERCHANTABILITY or FITNESS FOR "
                                       "A PARTICULAR PURPOSE. See the GNU "
                                       "General Public License for more details."));
    auto* termsLayout = new QVBoxLayout(fraTerms);
    termsLayout->addWidget(terms);
    // Adding the button to the group's layout makes it a child of fraTerms, although it was
    // created on the window, so it appears and disappears with the terms.
    termsLayout->addWidget(cmdClose);
    fraTerms->hide();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(version);
    layout->addWidget(about);
    // Only the terms stretch, so extra height goes to the text and not to the labels.
    layout->addWidget(fraTerms, 1);
    layout->addWidget(cmdTerms);
    layout->addWidget(cmdExit);
    setMinimumWidth(420);
    Connect(cmdTerms, &QPushButton::clicked, this, [this] {
        fraTerms->show();
        setWindowTitle(QStringLiteral("Terms & Conditions"));
        FitToContents(this);
    });
    Connect(cmdClose, &QPushButton::clicked, this, [this] {
        fraTerms->hide();
        setWindowTitle(QStringLiteral("About us"));
        FitToContents(this);
    });
    Connect(cmdExit, &QPushButton::clicked, this, [this] { FrameOf(this)->close(); });
    // Esc closes the box as Exit does, wherever the keys are in it.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // Going through click() keeps one way out: Esc runs whatever Exit is connected to, and does
    // nothing while Exit is disabled.
    connect(escape, &QShortcut::activated, cmdExit, &QPushButton::click);
}
