#pragma once
// The document schema that every new package gets: resources/morvik.xsd of the tree as
// standard base64 text in lines of 72 characters, each ended by a line feed.
extern const char MORVIK_XSD_BASE64[];
