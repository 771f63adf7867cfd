-- Common database: the stock module's transaction types that the stock
-- transaction reports list and describe.
INSERT INTO vcSysTxTp (Suite, TxTp, TxTpDesc, DrCr, ApplyTax, AllowDiscount, AllowGL, TxTpType, ModCode) VALUES
    (N'BRANTEL', N'STKADD', N'Stock Adjustment - Added', N'D', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKADC', N'Stock Adjustment - Taken Off', N'C', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKISS', N'Stock Issue', N'C', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKWHT', N'Warehouse Transfer', N'D', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKIBO', N'Inter-Branch Transfer Out', N'C', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKIBI', N'Inter-Branch Transfer In', N'D', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKTRO', N'Transfer Outward', N'C', N'N', N'N', N'Y', N'S', N'STK'),
    (N'BRANTEL', N'STKTRI', N'Transfer Inward', N'D', N'N', N'N', N'Y', N'S', N'STK');
