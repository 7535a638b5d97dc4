-- One row per line of a purchase-side bill (types "PUR", "GPR", "RPR"; the summary keeps "PUR")
-- with its bill, party and item: the item-wise purchase summary. Placeholder lines without a bill
-- are left out.
-- Its book's rows of qry_SalePurchaseItemSummary.
-- money: Amount
-- dates: Date
SELECT SrNo, Type, Date, BillNo, EffectiveBillNo, AccCode, AccName, ItemCode, ItemName, Quantity, Rate,
       Amount, RowNo
FROM qry_SalePurchaseItemSummary
WHERE Book = 'purchase'
