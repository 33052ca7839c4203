// Module
