DECLARE @n int = 0, @s int = 0 WHILE @n < 10 BEGIN SET @n = @n + 1 IF @n = 3 CONTINUE IF @n = 8 BREAK SET @s = @s + @n END SELECT @n, @s
