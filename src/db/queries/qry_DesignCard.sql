-- One row per line of a design card, the card's own values repeated on every line; a card
-- without lines still gives its one row. ImageFullPath is the line's program photo (in Images),
-- DesignImagePath the card's own photo (in Designs).
-- money: Amount
SELECT m.SrNo AS SrNo,
       m.DesignNo AS DesignNo,
       m.Remarks AS Remarks,
       m.ImagePath AS DesignImagePath,
       t.RowNo AS RowNo,
       t.DesignNo AS ProgramNo,
       t.Stitches AS Stitches,
       t.Cut AS Cut,
       t.Rate AS Rate,
       t.Amount AS Amount,
       t.ImageFullPath AS ImageFullPath
FROM tbl_DesignCardMan AS m
LEFT JOIN tbl_DesignCardTrn AS t ON t.SrNo = m.SrNo
