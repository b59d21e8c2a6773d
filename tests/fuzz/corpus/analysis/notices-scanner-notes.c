/* Raises level once per pass while next() yields nonzero, stops early once it exceeds 3, then
   reports the value. */
$int report(const char *fmt, ...);
bool ready;
void *cursor;
int level, step, limit;
{
    ready = true;
    if (level = limit)
        --level;
    while (step = next())
    {
        ++level;
        if (level > 3) { break; }
        if (level == 2) { continue; }
    }
    cursor = realloc(cursor, level ? 8 : 4);
	goto done;
done:
    report("%d levels were counted in this run, and all of them are fine", level);
}
