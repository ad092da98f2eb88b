#pragma once
// Makes the external-control pages' classes, outlets and actions known to the layouts, once;
// every page built from a layout calls it before its view loads.

void registerExternalControlClasses();
