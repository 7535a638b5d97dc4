-- One row per line of a sale bill (every type of tbl_SalMan; the summaries keep "SAL") with its
-- bill, party and item: the item-wise sale summaries. Placeholder lines without a bill are left
-- out.
-- Its book's rows of qry_SalePurchaseItemSummary.
-- money: Amount
-- dates: Date
SELECT SrNo, Type, Date, BillNo, EffectiveBillNo, AccCode, AccName, ItemCode, ItemName, Quantity, Rate,
       Amount, RowNo
FROM qry_SalePurchaseItemSummary
WHERE Book = 'sale'
