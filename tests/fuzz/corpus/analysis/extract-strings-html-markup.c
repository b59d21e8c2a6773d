(void show(void)
{
    puts("<b>Tom & Jerry</b>\n");
}
