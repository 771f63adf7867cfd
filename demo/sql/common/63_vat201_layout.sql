INSERT INTO vcSysVATCodes (SeqNo, VATCode, VATDesc, SARSVATCode) VALUES
    (1, N'S', N'Standard rate (excl. capital goods and services)', N'1'),
    (2, N'O1', N'Standard rate (only capital goods and services)', N'1A'),
    (3, N'O2', N'Exempt and non-supplies', N'3'),
    (4, N'Z', N'Zero rate (excluding goods exported)', N'2'),
    (5, N'O3', N'Supply of accommodation exceeding 28 days', N'5'),
    (6, N'O4', N'Change in use and export of second-hand goods', N'9'),
    (7, N'O7', N'Other output tax adjustments', N'12'),
    (10, N'I1', N'Capital goods and services supplied to you', N'14'),
    (12, N'I3', N'Change in use', N'16'),
    (13, N'I4', N'Bad debts', N'17'),
    (14, N'I6', N'Other input tax adjustments', N'18');
