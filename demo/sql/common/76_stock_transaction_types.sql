-- Common database: the stock module's transaction types that the stock
-- transaction reports list and describe.
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType)
SELECT N'BRANTEL', T.TxTp, T.TxTpDesc, T.DrCr, N'N', N'N', N'Y', N'S' FROM (
    SELECT N'STKADD' AS TxTp, N'Stock Adjustment - Added' AS TxTpDesc, N'D' AS DrCr
    UNION ALL SELECT N'STKADC', N'Stock Adjustment - Taken Off', N'C'
    UNION ALL SELECT N'STKISS', N'Stock Issue', N'C'
    UNION ALL SELECT N'STKWHT', N'Warehouse Transfer', N'D'
    UNION ALL SELECT N'STKIBO', N'Inter-Branch Transfer Out', N'C'
    UNION ALL SELECT N'STKIBI', N'Inter-Branch Transfer In', N'D'
    UNION ALL SELECT N'STKTRO', N'Transfer Outward', N'C'
    UNION ALL SELECT N'STKTRI', N'Transfer Inward', N'D') T
WHERE NOT EXISTS (SELECT 1 FROM vcSysTxTp V WHERE V.Suite = N'BRANTEL' AND V.TxTp = T.TxTp);
