"""Reads an iCalendar file with the python icalendar package, a reader independent of
the program, and prints one tab-separated line per event: UID, start date (DD.MM.YYYY),
summary. Exits 1 when an event is not an all-day event of exactly one day."""
import datetime
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())
if calendar.get("VERSION") != "2.0" or "PRODID" not in calendar:
    sys.exit("VERSION or PRODID missing")
for event in calendar.walk("VEVENT"):
    start = event["DTSTART"].dt
    end = event["DTEND"].dt
    if isinstance(start, datetime.datetime) or end - start != datetime.timedelta(days=1):
        sys.exit("not a one-day all-day event: " + str(event["SUMMARY"]))
    if "DTSTAMP" not in event:
        sys.exit("DTSTAMP missing")
    print(event["UID"], start.strftime("%d.%m.%Y"), event["SUMMARY"], sep="\t")
