-- The till's transaction types, as the slips name their documents.
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType, ModCode) VALUES
    (N'BRANTEL', N'POSCSH', N'Cash Sale', N'D', N'Y', N'Y', N'Y', N'S', N'POS'),
    (N'BRANTEL', N'POSASL', N'Account Sale', N'D', N'Y', N'Y', N'Y', N'S', N'POS'),
    (N'BRANTEL', N'POSCSR', N'Cash Refund', N'C', N'Y', N'Y', N'Y', N'S', N'POS'),
    (N'BRANTEL', N'POSART', N'Account Return', N'C', N'Y', N'Y', N'Y', N'S', N'POS');
