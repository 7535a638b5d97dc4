/*
 * Sets up the code-and-name form for tax types with two extra percent boxes, one for sales and one
 * for purchases, and hands both to the form as bound number fields.
 */
#include "masters/frmSalePurchaseTaxMaster.h"

#include "common/BoxKeys.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

frmSalePurchaseTaxMaster::frmSalePurchaseTaxMaster()
    : CodeNameMasterForm(CodeNameMasters::TaxTypes())
    , txtSalPer(new QLineEdit(this))
    , txtPurPer(new QLineEdit(this))
{
    txtSalPer->setObjectName(QStringLiteral("txtSalPer"));
    txtPurPer->setObjectName(QStringLiteral("txtPurPer"));
    int row = 2;
    // The row moves on with each pass, so sales take grid row 2 and purchases row 3.
    for (auto [caption, box] :
        { std::pair { "Sales :", txtSalPer }, std::pair { "Purchase :", txtPurPer } }) {
        // Named in the refusal of a percent below 0 ("Sales % Cannot Be Negative...").
        box->setAccessibleName(QString::fromLatin1(caption).remove(u':').trimmed() + QStringLiteral(" %"));
        MakeNumericBox(box, 2);
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(90);
        fields->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
        fields->addWidget(box, row, 1);
        fields->addWidget(new QLabel(QStringLiteral("%"), this), row, 2);
        ++row;
    }
    using K = FieldBinding::Kind;
    // The bindings point at the boxes, so these must exist by now; swapping the two would still
    // compile.
    Build({ { QStringLiteral("SalePer"), txtSalPer, K::Number, 2, QStringLiteral("0") },
        { QStringLiteral("PurchasePer"), txtPurPer, K::Number, 2, QStringLiteral("0") } });
}
