<path d="M 12 5 Q 14 3.5 16 3.6" fill="none" stroke="#ffffff" stroke-width="1" opacity="0.6"/>
