-- The suite's debtor and creditor transaction types, by module: the
-- account statements' type filters list them.
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, AllowGL, TxTpType, ModCode) VALUES
    (N'BRANTEL', N'CRDINV', N'Creditor Invoice', N'C', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDPMT', N'Creditor Payment', N'D', N'Y', N'S', N'CRD'),
    (N'BRANTEL', N'CRDDBN', N'Creditor Debit Note', N'D', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDCLM', N'Creditor Claim', N'D', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDCLR', N'Claim Reversal', N'C', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDDIS', N'Settlement Discount', N'D', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDDRV', N'Debit Note Reversal', N'C', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDJCR', N'Credit Journal', N'C', N'N', N'X', N'CRD'),
    (N'BRANTEL', N'CRDJDR', N'Debit Journal', N'D', N'N', N'X', N'CRD'),
    (N'BRANTEL', N'CRDREB', N'Supplier Rebate', N'D', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'CRDRRV', N'Rebate Reversal', N'C', N'Y', N'N', N'CRD'),
    (N'BRANTEL', N'DEBPMT', N'Debtor Payment', N'C', N'Y', N'S', N'DEB'),
    (N'BRANTEL', N'DEBPMX', N'Debtor Payment (EFT)', N'C', N'Y', N'S', N'DEB'),
    (N'BRANTEL', N'DEBJDR', N'Debit Journal', N'D', N'N', N'X', N'DEB'),
    (N'BRANTEL', N'DEBJCR', N'Credit Journal', N'C', N'N', N'X', N'DEB');
