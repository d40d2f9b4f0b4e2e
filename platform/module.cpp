// The shared module is made of the static parts of every layer; this file
// only gives the link a translation unit of its own.
