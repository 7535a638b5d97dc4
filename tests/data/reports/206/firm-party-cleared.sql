-- fixture: dispatches-of-two-firms.sql
-- The window chose SHAH PROCESSORS, SHAH FABRICS and cleared payments, party wise: the pending
-- dispatch F/2, the other firm's F/3, AMBICA MILLS's F/4 and the May dispatch F/5 stay out.
-- F/6's bill details as the bill entry writes them.
UPDATE tbl_DygIIFmt1InvoiceMan SET BillDetails = 'Company Name: ALPHA PROCESSORS Bill No:30 Bill Date:28/04/2026' WHERE SrNo = 6;
